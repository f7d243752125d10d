// Base class of everything the plot window draws: axes, point sets, info boxes.
#pragma once

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>
#include <wx/string.h>

class mpWindow;

// Command ids of the plot window's own commands (context menu, frames' menus).
enum {
    mpID_FIT = 2000,
    mpID_ZOOM_IN,
    mpID_ZOOM_OUT,
    mpID_CENTER,
    mpID_LOCKASPECT,
};

// Alignment flags. An axis lies at the plot area's edge (RIGHT/TOP 0, LEFT/BOTTOM
// 2), through the value 0 of the other axis (CENTER 1) or on the window's own
// border (BORDER_* 4 and 5). Point sets use the corner flags for their name.
enum {
    mpALIGN_RIGHT = 0,
    mpALIGN_CENTER = 1,
    mpALIGN_LEFT = 2,
    mpALIGN_TOP = mpALIGN_RIGHT,
    mpALIGN_BOTTOM = mpALIGN_LEFT,
    mpALIGN_BORDER_BOTTOM = 4,
    mpALIGN_BORDER_TOP = 5,
    mpALIGN_BORDER_LEFT = mpALIGN_BORDER_BOTTOM,
    mpALIGN_BORDER_RIGHT = mpALIGN_BORDER_TOP,
    mpALIGN_NE = 0,
    mpALIGN_NW = 1,
    mpALIGN_SW = 2,
    mpALIGN_SE = 3,
};

// Kinds of x scale; numbers are the only kind this widget draws.
enum { mpX_NORMAL = 0 };

enum mpLayerType { mpLAYER_UNDEF, mpLAYER_AXIS, mpLAYER_PLOT, mpLAYER_INFO };

class mpLayer {
public:
    mpLayer();
    virtual ~mpLayer() = default;
    mpLayer(const mpLayer&) = delete;
    mpLayer& operator=(const mpLayer&) = delete;

    // Whether the layer has data bounds that Fit takes into account.
    virtual bool HasBBox() { return true; }
    // Info layers follow the mouse and can be dragged around the window.
    virtual bool IsInfo() { return false; }

    virtual double GetMinX() { return -1.0; }
    virtual double GetMaxX() { return 1.0; }
    virtual double GetMinY() { return -1.0; }
    virtual double GetMaxY() { return 1.0; }

    // Draws the layer on dc using the window's current mapping and size.
    virtual void Plot(wxDC& dc, mpWindow& w) = 0;

    // Pixels by which what the layer draws on a point reaches beyond the point
    // itself: fitting leaves that much room, so the outermost marks are whole.
    virtual int GetMarkReach() const { return 0; }

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxFont& GetFont() const { return m_font; }
    void SetFont(const wxFont& font) { m_font = font; }
    const wxPen& GetPen() const { return m_pen; }
    void SetPen(const wxPen& pen) { m_pen = pen; }
    const wxBrush& GetBrush() const { return m_brush; }
    void SetBrush(const wxBrush& brush) { m_brush = brush; }

    // Joined points (lines between consecutive points) or separate marks.
    bool GetContinuity() const { return m_continuous; }
    void SetContinuity(bool continuous) { m_continuous = continuous; }

    // Whether the layer may draw over the margins around the plot area.
    bool GetDrawOutsideMargins() const { return m_drawOutsideMargins; }
    void SetDrawOutsideMargins(bool drawOutside) { m_drawOutsideMargins = drawOutside; }

    bool IsVisible() const { return m_visible; }
    void SetVisible(bool show) { m_visible = show; }

    // A layer drawn beneath is drawn before all the others (the axes and the points
    // then stay visible over it); layers beneath keep their order among themselves.
    bool IsDrawnBeneath() const { return m_drawnBeneath; }
    void SetDrawnBeneath(bool beneath) { m_drawnBeneath = beneath; }

    int GetAlign() const { return m_flags; }
    void SetAlign(int align) { m_flags = align; }

    mpLayerType GetLayerType() const { return m_type; }

protected:
    // Limits drawing to the plot area unless the layer may draw over the margins.
    void ClipToPlotArea(wxDC& dc, mpWindow& w) const;

    wxFont m_font;
    wxPen m_pen;
    wxBrush m_brush;
    wxString m_name;
    bool m_continuous = false;
    bool m_drawOutsideMargins = true;
    bool m_visible = true;
    bool m_drawnBeneath = false;
    int m_flags = 0;
    mpLayerType m_type = mpLAYER_UNDEF;
};
