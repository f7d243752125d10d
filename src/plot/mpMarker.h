// A vertical line across the plot area at one world x, with its name at the top:
// marks a value of the x axis (e.g. a suggested temperature).
#pragma once

#include "plot/mpLayer.h"

class mpMarkerX : public mpLayer {
public:
    mpMarkerX(const wxString& name, double x);

    bool HasBBox() override { return false; }
    void Plot(wxDC& dc, mpWindow& w) override;

    double GetX() const { return m_x; }
    void SetX(double x) { m_x = x; }

private:
    double m_x;
};
