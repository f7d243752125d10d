#pragma once
// The two labelled axes of a result window's plot (diagram, map): one font for both,
// drawn only inside the plot's margins, added to the plot before its data.
#include <wx/string.h>

class mpWindow;
class mpScaleX;
class mpScaleY;

struct PlotAxes {
    mpScaleX* x = nullptr;
    mpScaleY* y = nullptr;
};

struct PlotAxesLook {
    wxString xLabel;
    wxString yLabel;
    int fontSize = 10;
};

PlotAxes addPlotAxes(mpWindow* plot, const PlotAxesLook& look);
