// The plot window: holds layers, maps world coordinates to pixels and lets the
// user fit, zoom (buttons, wheel, dragged rectangle, context menu) and pan.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/menu.h>
#include <wx/window.h>

#include "plot/PlotMath.h"
#include "plot/mpLayer.h"

class mpWindow : public wxWindow {
public:
    mpWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long flags = 0);
    ~mpWindow() override;

    // Layers are drawn in the order they were added (those drawn beneath first, see
    // mpLayer::SetDrawnBeneath); the window owns them and
    // deletes them when it is destroyed. Returns false for a null or known layer.
    bool AddLayer(mpLayer* layer, bool refreshDisplay = true);
    // Takes a layer out of the window (deleting it when asked); false if unknown.
    bool DelLayer(mpLayer* layer, bool alsoDeleteObject = false, bool refreshDisplay = true);
    void DelAllLayers(bool alsoDeleteObject, bool refreshDisplay = true);
    // The layer at a position (0 = first added), or null outside the list.
    mpLayer* GetLayer(int position) const;
    mpLayer* GetLayerByName(const wxString& name) const;
    // Layers with data bounds, and all layers.
    unsigned int CountLayers() const;
    unsigned int CountAllLayers() const { return static_cast<unsigned int>(m_layers.size()); }

    // World <-> pixel mapping of the current view.
    double p2x(wxCoord pixelX) const { return m_view.p2x(pixelX); }
    double p2y(wxCoord pixelY) const { return m_view.p2y(pixelY); }
    wxCoord x2p(double x) const { return m_view.x2p(x); }
    wxCoord y2p(double y) const { return m_view.y2p(y); }
    double GetXscl() const { return m_view.scaleX(); }
    double GetYscl() const { return m_view.scaleY(); }
    double GetPosX() const { return m_view.posX(); }
    double GetPosY() const { return m_view.posY(); }
    // Size of the surface being drawn (the window, or a screenshot or page).
    int GetScrX() const { return m_view.screenWidth(); }
    int GetScrY() const { return m_view.screenHeight(); }
    const pxc::PlotView& GetView() const { return m_view; }
    // The plot area inside the margins, in pixels of the surface being drawn.
    wxRect GetPlotArea() const;

    void SetMargins(int top, int right, int bottom, int left);
    void SetMarginTop(int top);
    void SetMarginRight(int right);
    void SetMarginBottom(int bottom);
    void SetMarginLeft(int left);
    int GetMarginTop() const { return m_view.margins().top; }
    int GetMarginRight() const { return m_view.margins().right; }
    int GetMarginBottom() const { return m_view.margins().bottom; }
    int GetMarginLeft() const { return m_view.margins().left; }
    // The row of the top margin where the y axis's name and the markers' labels sit,
    // clear of the points and of the tick labels; -1 (the default): there is none, and
    // they sit inside the plot area's top. The owner makes the margin high enough.
    void SetTitleRow(int row) { m_titleRow = row; }
    int GetTitleRow() const { return m_titleRow; }

    // Shows the bounding box of all visible layers with bounds (or the given box).
    void Fit();
    // With room for marks, Fit (and a fitted screenshot or page) keeps the outermost
    // points that far inside the plot area that their marks are drawn whole; without,
    // the bounding box fills the area exactly.
    void SetFitRoomForMarks(bool room) { m_fitRoomForMarks = room; }
    void Fit(double xMin, double xMax, double yMin, double yMax);
    // Union of the bounds of the visible layers that have bounds; false if none.
    bool GetBoundingBox(pxc::WorldRect& box) const;

    // Zooms by the incremental factor keeping the point under centerPoint fixed
    // (the plot area's centre when no point is given).
    void ZoomIn(const wxPoint& centerPoint = wxDefaultPosition);
    void ZoomOut(const wxPoint& centerPoint = wxDefaultPosition);
    // Shows the area of the pixel rectangle with the corners p0 and p1.
    void ZoomRect(const wxPoint& p0, const wxPoint& p1);
    void SetZoomIncrementalFactor(double factor);
    double GetZoomIncrementalFactor() const { return m_zoomFactor; }
    // Moves the point under the given pixel to the centre of the plot area.
    void CenterAt(const wxPoint& point);

    void LockAspect(bool enable = true);
    bool IsAspectLocked() const { return m_view.aspectLocked(); }

    // Mouse and keyboard zooming and panning (on by default).
    void EnableMousePanZoom(bool enabled) { m_mouseNavigation = enabled; }
    void EnableDoubleBuffer(bool enabled) { m_doubleBuffer = enabled; }
    void SetMPScrollbars(bool status);
    bool GetMPScrollbars() const { return m_scrollbars; }

    // Background, text and axes colours (the axes pen of the scales already added).
    void SetColourTheme(const wxColour& background, const wxColour& drawings,
                        const wxColour& axes);
    const wxColour& GetAxesColour() const { return m_axesColour; }

    // The context menu of a right click (Center, Fit, Zoom in, Zoom out, Lock
    // aspect); owners may add entries of their own.
    wxMenu* GetPopupMenu() { return &m_popupMenu; }

    // Redraws everything after layers, margins or the view changed.
    void UpdateAll();

    // Saves the plot as an image of imageSize pixels (the window's size when
    // none is given), fitted to the layers first when fit is true. The view of
    // the window itself is left as it is.
    bool SaveScreenshot(const wxString& filename, wxBitmapType type = wxBITMAP_TYPE_BMP,
                        wxSize imageSize = wxDefaultSize, bool fit = false);
    // Draws the plot on a bitmap or any device context of the given size
    // (in logical units), showing the same world area as the window.
    wxBitmap RenderBitmap(const wxSize& size, bool fit = false);
    void RenderTo(wxDC& dc, const wxSize& size, bool fit = false);

private:
    enum class DragMode { None, ZoomRect, MoveInfo, Pan };

    void DrawAll(wxDC& dc);
    void SetMargin(int pxc::PlotMargins::*side, int value);
    // Shows every visible layer's bounding box with room for the marks on its edges.
    void FitViewToLayers();
    void ZoomAtPoint(const wxPoint& point, double factor);
    void UpdateScrollbars();
    void ScrollTo(int orientation, int position);
    void UpdateInfoLayers(wxMouseEvent& event);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouseLeftDown(wxMouseEvent& event);
    void OnMouseLeftUp(wxMouseEvent& event);
    void OnMousePanDown(wxMouseEvent& event);
    void OnMouseRightUp(wxMouseEvent& event);
    void OnMouseMiddleUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnMenuFit(wxCommandEvent& event);
    void OnMenuZoomIn(wxCommandEvent& event);
    void OnMenuZoomOut(wxCommandEvent& event);
    void OnMenuCenter(wxCommandEvent& event);
    void OnMenuLockAspect(wxCommandEvent& event);

    std::vector<mpLayer*> m_layers;
    pxc::PlotView m_view;
    double m_zoomFactor = 1.5;
    bool m_mouseNavigation = true;
    bool m_doubleBuffer = false;
    bool m_fitRoomForMarks = false;
    int m_titleRow = -1;
    bool m_scrollbars = false;
    wxColour m_bgColour = *wxWHITE;
    wxColour m_axesColour = *wxBLACK;
    wxBitmap m_buffer;
    wxMenu m_popupMenu;

    DragMode m_dragMode = DragMode::None;
    wxPoint m_dragStart;
    wxPoint m_dragLast;
    bool m_dragMoved = false;
    mpLayer* m_movingInfo = nullptr;
    wxPoint m_clickedPoint = wxDefaultPosition;

    // World area the scroll bars span and the world length of one scroll unit.
    pxc::WorldRect m_scrollExtent;
    double m_scrollUnitX = 1.0;
    double m_scrollUnitY = 1.0;
};
