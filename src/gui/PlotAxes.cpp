/*
 * Makes the two scales, styles both the same way and adds them to the plot as layers, x first; the
 * caller gets the pointers back.
 */
#include "gui/PlotAxes.h"

#include "plot/mathplot.h"

PlotAxes addPlotAxes(mpWindow* plot, const PlotAxesLook& look) {
    const wxFont scaleFont(look.fontSize, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    PlotAxes axes;
    axes.x = new mpScaleX(look.xLabel, mpALIGN_BOTTOM, true, mpX_NORMAL);
    axes.y = new mpScaleY(look.yLabel, mpALIGN_LEFT, true);
    // The casts give the list one element type.
    for (mpLayer* scale : {static_cast<mpLayer*>(axes.x), static_cast<mpLayer*>(axes.y)}) {
        scale->SetFont(scaleFont);
        scale->SetDrawOutsideMargins(false);
        plot->AddLayer(scale);
    }
    return axes;
}
