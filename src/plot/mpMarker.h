// A vertical line across the plot area at one world x, with its name at the top:
// marks a value of the x axis (e.g. a suggested temperature). It is drawn beneath the
// axes and the points, a few pixels beside a y axis it would lie on, and its name sits
// on the window's title row when there is one (above the points, where nothing else
// is), else inside the area's top.
#pragma once

#include "plot/mpLayer.h"

class mpMarkerX : public mpLayer {
public:
    mpMarkerX(const wxString& name, double x);

    bool HasBBox() override { return false; }
    void Plot(wxDC& dc, mpWindow& w) override;

    double GetX() const { return m_x; }
    void SetX(double x) { m_x = x; }
    // The pixel column of the line on the window's current surface: the value's own,
    // or beside a shown y axis on that column.
    int LineColumn(mpWindow& w) const;

private:
    double m_x;
};
