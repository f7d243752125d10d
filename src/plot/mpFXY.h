// A layer of points delivered one after another by Rewind and GetNextXY.
#pragma once

#include "plot/mpLayer.h"

// Derived classes deliver the points; the layer draws each as a round mark of the
// pen's width in the pen's colour (a single pixel for thin pens), or joins them
// with lines when continuity is on. The name, if any, is written in the corner of
// the plot area the flags choose (mpALIGN_NE, _NW, _SW, _SE).
class mpFXY : public mpLayer {
public:
    explicit mpFXY(const wxString& name = wxEmptyString, int flags = mpALIGN_NE);

    // Starts the delivery of points again at the first one.
    virtual void Rewind() = 0;
    // Stores the next point and returns true, or returns false after the last.
    virtual bool GetNextXY(double& x, double& y) = 0;

    void Plot(wxDC& dc, mpWindow& w) override;
    int GetMarkReach() const override;

private:
    void DrawName(wxDC& dc, mpWindow& w) const;
};
