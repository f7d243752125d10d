// The axes: a horizontal scale for x and a vertical one for y, each with nice
// numbers (steps of 1, 2 or 5 times a power of ten), its name, and either short
// tick marks on the axis or grid lines across the plot area.
#pragma once

#include <vector>

#include "plot/mpLayer.h"

class mpScaleBase : public mpLayer {
public:
    mpScaleBase(const wxString& name, int flags, bool ticks);

    bool HasBBox() override { return false; }

    // True: tick marks on the axis; false: grid lines across the plot area.
    void SetTicks(bool ticks) { m_ticks = ticks; }
    bool GetTicks() const { return m_ticks; }

protected:
    struct Tick {
        double value;
        wxString label;
        bool minor = false;  // a short unlabelled mark between labelled ones
    };
    // Ticks between the world values lo and hi, spaced so that labels of
    // labelSpace pixels (plus a gap) fit into length pixels.
    virtual std::vector<Tick> ChooseTicks(wxDC& dc, double lo, double hi, int length,
                                          bool horizontal) const;
    wxPen GridPen() const;
    // Selects the layer's pen, font and text colour.
    void SelectDrawingTools(wxDC& dc) const;

    // Pixel positions of the axis for each alignment: the plot area's edges, the
    // window's borders, and the pixel of the other axis' value 0.
    struct AxisPlaces {
        int flagsZero;    // mpALIGN_TOP / mpALIGN_RIGHT
        int flagsTwo;     // mpALIGN_BOTTOM / mpALIGN_LEFT
        int flagsFour;    // mpALIGN_BORDER_BOTTOM / mpALIGN_BORDER_LEFT
        int flagsFive;    // mpALIGN_BORDER_TOP / mpALIGN_BORDER_RIGHT
        int zero;         // through the value 0 of the other axis, clamped to the area
        int lastPixel;    // last pixel row or column of the surface
    };
    int AxisPlace(const AxisPlaces& places) const;

    bool m_ticks;
};

class mpScaleX : public mpScaleBase {
public:
    explicit mpScaleX(const wxString& name = "X", int flags = mpALIGN_CENTER, bool ticks = true,
                      unsigned int type = mpX_NORMAL);
    void Plot(wxDC& dc, mpWindow& w) override;

private:
    // Pixel row of the axis for the current alignment.
    int AxisRow(mpWindow& w) const;
};

class mpScaleY : public mpScaleBase {
public:
    explicit mpScaleY(const wxString& name = "Y", int flags = mpALIGN_CENTER, bool ticks = true);
    void Plot(wxDC& dc, mpWindow& w) override;

    // Pixel column of the axis for the current alignment.
    int AxisColumn(mpWindow& w) const;
    // Pixels of top margin the name needs on the window's title row (see
    // mpWindow::SetTitleRow at 0) to stay clear of a label at the plot area's very top.
    int NameRoom(wxDC& dc) const;
};

// A y axis whose world coordinate is the log10 of the value: decades (1, 10, 100,
// ...) labelled, minor marks at 2 to 9 times each decade (with ticks and with grid
// lines alike, as short marks on the axis).
class mpScaleLogY : public mpScaleY {
public:
    explicit mpScaleLogY(const wxString& name = "Y", int flags = mpALIGN_CENTER, bool ticks = true);

protected:
    std::vector<Tick> ChooseTicks(wxDC& dc, double lo, double hi, int length, bool horizontal) const override;
};
