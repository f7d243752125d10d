/*
 * Keeps a list of layers and a single view, and turns them into pixels on the window, a bitmap or
 * another device context. Fitting, zooming, centring and locking the aspect change the view and
 * end in UpdateAll, which sets the scroll bars and queues a repaint; OnPaint then has DrawAll draw
 * the layers. Rendering for another surface borrows the same view: RenderTo resizes it, draws
 * through DrawAll and puts the old state back. The margin setters change the view without a
 * repaint, so their caller has to call UpdateAll.
 */
#include "plot/mpWindow.h"

#include <algorithm>
#include <cmath>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>


namespace {

// Restores the window's view when rendering for another surface ends.
class ViewRestorer {
public:
    // The copy is taken here, so the object has to exist before the first change to the view.
    explicit ViewRestorer(pxc::PlotView& view) : m_view(view), m_saved(view) {}
    // Runs on leaving the scope, also when drawing throws, so the window does not keep the size or
    // fit of the other surface.
    ~ViewRestorer() { m_view = m_saved; }
    ViewRestorer(const ViewRestorer&) = delete;
    ViewRestorer& operator=(const ViewRestorer&) = delete;

private:
    pxc::PlotView& m_view;
    pxc::PlotView m_saved;
};

}  // namespace

mpWindow::mpWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   long flags)
    : wxWindow(parent, id, pos, size, flags | wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE,
               "mpWindow") {
    // OnPaint covers the whole client area itself; letting the system erase the background first
    // would make the plot flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const wxSize client = GetClientSize();
    m_view.setScreenSize(client.x, client.y);
    // The scroll bar styles are set above, so the bars have to be switched off explicitly. The
    // call also measures the client area again.
    SetMPScrollbars(false);

    m_popupMenu.Append(mpID_CENTER, "Center", "Center plot view to this position");
    m_popupMenu.Append(mpID_FIT, "Fit", "Set plot view to show all items");
    m_popupMenu.Append(mpID_ZOOM_IN, "Zoom in", "Zoom in plot view.");
    m_popupMenu.Append(mpID_ZOOM_OUT, "Zoom out", "Zoom out plot view.");
    m_popupMenu.AppendCheckItem(mpID_LOCKASPECT, "Lock aspect",
                                "Lock horizontal and vertical zoom aspect.");

    Bind(wxEVT_PAINT, &mpWindow::OnPaint, this);
    Bind(wxEVT_SIZE, &mpWindow::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &mpWindow::OnMouseLeftDown, this);
    Bind(wxEVT_LEFT_UP, &mpWindow::OnMouseLeftUp, this);
    Bind(wxEVT_RIGHT_DOWN, &mpWindow::OnMousePanDown, this);
    Bind(wxEVT_MIDDLE_DOWN, &mpWindow::OnMousePanDown, this);
    Bind(wxEVT_RIGHT_UP, &mpWindow::OnMouseRightUp, this);
    Bind(wxEVT_MIDDLE_UP, &mpWindow::OnMouseMiddleUp, this);
    Bind(wxEVT_MOTION, &mpWindow::OnMouseMove, this);
    Bind(wxEVT_MOUSEWHEEL, &mpWindow::OnMouseWheel, this);
    Bind(wxEVT_KEY_DOWN, &mpWindow::OnKeyDown, this);
    // These scroll events share one handler, which tells them apart by their type.
    for (const auto& type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
          wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
          wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &mpWindow::OnScroll, this);
    Bind(wxEVT_MENU, &mpWindow::OnMenuFit, this, mpID_FIT);
    Bind(wxEVT_MENU, &mpWindow::OnMenuZoomIn, this, mpID_ZOOM_IN);
    Bind(wxEVT_MENU, &mpWindow::OnMenuZoomOut, this, mpID_ZOOM_OUT);
    Bind(wxEVT_MENU, &mpWindow::OnMenuCenter, this, mpID_CENTER);
    Bind(wxEVT_MENU, &mpWindow::OnMenuLockAspect, this, mpID_LOCKASPECT);
}

mpWindow::~mpWindow() {
    // The layers are deleted without a refresh, as the window is going away.
    DelAllLayers(true, false);
}

bool mpWindow::AddLayer(mpLayer* layer, bool refreshDisplay) {
    if (layer == nullptr || std::find(m_layers.begin(), m_layers.end(), layer) != m_layers.end())
        return false;
    m_layers.push_back(layer);
    if (refreshDisplay) UpdateAll();
    return true;
}

// The layer leaves the list before it is deleted, so a later repaint cannot reach a dead pointer.
// With alsoDeleteObject false, the caller owns the layer from here on.
bool mpWindow::DelLayer(mpLayer* layer, bool alsoDeleteObject, bool refreshDisplay) {
    const auto found = std::find(m_layers.begin(), m_layers.end(), layer);
    if (found == m_layers.end()) return false;
    m_layers.erase(found);
    // A box that is being dragged must be forgotten too, or the next mouse move would call Move on
    // a layer the window no longer holds.
    if (m_movingInfo == layer) {
        m_movingInfo = nullptr;
        m_dragMode = DragMode::None;
    }
    if (alsoDeleteObject) delete layer;
    if (refreshDisplay) UpdateAll();
    return true;
}

// Holds back the refresh of the single removals, so the window is redrawn once at most. Going
// through DelLayer also ends a running drag of an info box.
void mpWindow::DelAllLayers(bool alsoDeleteObject, bool refreshDisplay) {
    while (!m_layers.empty()) DelLayer(m_layers.back(), alsoDeleteObject, false);
    if (refreshDisplay) UpdateAll();
}

mpLayer* mpWindow::GetLayer(int position) const {
    // The sign is tested before the cast, since a negative int would turn into a huge size_t.
    if (position < 0 || static_cast<size_t>(position) >= m_layers.size()) return nullptr;
    return m_layers[static_cast<size_t>(position)];
}

// Among layers with the same name, the one added first wins.
mpLayer* mpWindow::GetLayerByName(const wxString& name) const {
    for (mpLayer* layer : m_layers)
        if (layer->GetName() == name) return layer;
    return nullptr;
}

// Hidden layers count as well, unlike in GetBoundingBox.
unsigned int mpWindow::CountLayers() const {
    return static_cast<unsigned int>(std::count_if(
        m_layers.begin(), m_layers.end(), [](mpLayer* layer) { return layer->HasBBox(); }));
}

wxRect mpWindow::GetPlotArea() const {
    return wxRect(m_view.areaLeft(), m_view.areaTop(), m_view.areaWidth(), m_view.areaHeight());
}

void mpWindow::SetMargins(int top, int right, int bottom, int left) {
    m_view.setMargins(pxc::PlotMargins{top, right, bottom, left});
}

void mpWindow::SetMarginTop(int top) {
    SetMargin(&pxc::PlotMargins::top, top);
}

void mpWindow::SetMarginRight(int right) {
    SetMargin(&pxc::PlotMargins::right, right);
}

void mpWindow::SetMarginBottom(int bottom) {
    SetMargin(&pxc::PlotMargins::bottom, bottom);
}

void mpWindow::SetMarginLeft(int left) {
    SetMargin(&pxc::PlotMargins::left, left);
}

// The pointer to member picks the side, so the four setters share one path: copy the margins,
// change one value, and hand the whole set back to the view.
void mpWindow::SetMargin(int pxc::PlotMargins::*side, int value) {
    pxc::PlotMargins margins = m_view.margins();
    margins.*side = value;
    m_view.setMargins(margins);
}

// The box is written only when a layer qualifies, so a caller can preset a default, as
// FitViewToLayers does. Two layers with x ranges 0 to 10 and 5 to 20 give 0 to 20.
bool mpWindow::GetBoundingBox(pxc::WorldRect& box) const {
    bool found = false;
    for (mpLayer* layer : m_layers) {
        if (!layer->HasBBox() || !layer->IsVisible()) continue;
        const pxc::WorldRect bounds{layer->GetMinX(), layer->GetMaxX(), layer->GetMinY(),
                                    layer->GetMaxY()};
        // A single NaN or infinite bound would spoil the union and the scale computed from it, so
        // the whole layer is passed over.
        if (!std::isfinite(bounds.xMin) || !std::isfinite(bounds.xMax) ||
            !std::isfinite(bounds.yMin) || !std::isfinite(bounds.yMax))
            continue;
        // The first bounds replace the box instead of being merged, or the caller's preset would
        // widen the union.
        if (!found) {
            box = bounds;
            found = true;
            continue;
        }
        box.xMin = std::min(box.xMin, bounds.xMin);
        box.xMax = std::max(box.xMax, bounds.xMax);
        box.yMin = std::min(box.yMin, bounds.yMin);
        box.yMax = std::max(box.yMax, bounds.yMax);
    }
    return found;
}

void mpWindow::FitViewToLayers() {
    // Stays in force when no layer has usable bounds, so an empty plot is still fitted to a box of
    // nonzero size.
    pxc::WorldRect box{-1.0, 1.0, -1.0, 1.0};
    GetBoundingBox(box);
    // One pixel more than the widest mark, so no mark touches the area's edge.
    int reach = 0;
    if (m_fitRoomForMarks)
        for (mpLayer* layer : m_layers)
            if (layer->HasBBox() && layer->IsVisible()) reach = std::max(reach, layer->GetMarkReach());
    // A largest reach of 4 asks for 5 pixels of room, while a reach of 0 asks for none.
    m_view.fit(box, reach > 0 ? reach + 1 : 0);
}

void mpWindow::Fit() {
    FitViewToLayers();
    UpdateAll();
}

// The room for marks is left out here: it belongs to the fit to the layers, not to a box the
// caller chose.
void mpWindow::Fit(double xMin, double xMax, double yMin, double yMax) {
    m_view.fit(pxc::WorldRect{xMin, xMax, yMin, yMax});
    UpdateAll();
}

void mpWindow::ZoomIn(const wxPoint& centerPoint) {
    ZoomAtPoint(centerPoint, m_zoomFactor);
}

// The reciprocal undoes one step of ZoomIn: with a factor of 1.5, a scale of 100 goes to 150 and
// back to 100.
void mpWindow::ZoomOut(const wxPoint& centerPoint) {
    ZoomAtPoint(centerPoint, 1.0 / m_zoomFactor);
}

// Without a point the middle of the plot area is used: an area starting at x 50 with width 400
// gives 250. Nothing is redrawn when the view reports that the zoom was not carried out.
void mpWindow::ZoomAtPoint(const wxPoint& point, double factor) {
    const wxRect area = GetPlotArea();
    const wxPoint at = point == wxDefaultPosition
                           ? wxPoint(area.x + area.width / 2, area.y + area.height / 2)
                           : point;
    if (m_view.zoomAt(at.x, at.y, factor)) UpdateAll();
}

void mpWindow::ZoomRect(const wxPoint& p0, const wxPoint& p1) {
    if (m_view.zoomToPixels(p0.x, p0.y, p1.x, p1.y)) UpdateAll();
}

void mpWindow::SetZoomIncrementalFactor(double factor) {
    // A factor of 1 or less would turn zooming in into zooming out.
    if (factor > 1.0 && std::isfinite(factor)) m_zoomFactor = factor;
}

void mpWindow::CenterAt(const wxPoint& point) {
    m_view.centerAt(point.x, point.y);
    UpdateAll();
}

void mpWindow::LockAspect(bool enable) {
    m_view.setAspectLocked(enable);
    // Sets the tick here rather than in the menu handler, so it also matches the view when the
    // lock is changed from code.
    m_popupMenu.Check(mpID_LOCKASPECT, enable);
    UpdateAll();
}

// The order matters: the bars are shown or hidden first, then the client size is read, and
// UpdateAll comes last because the scroll ranges depend on the resized view.
void mpWindow::SetMPScrollbars(bool status) {
    m_scrollbars = status;
    AlwaysShowScrollbars(status, status);
    if (!status) {
        // Without a range the bars disappear.
        SetScrollbar(wxHORIZONTAL, 0, 0, 0);
        SetScrollbar(wxVERTICAL, 0, 0, 0);
    }
    // Showing or hiding the bars changes the client area.
    const wxSize client = GetClientSize();
    m_view.setScreenSize(client.x, client.y);
    UpdateAll();
}

void mpWindow::SetColourTheme(const wxColour& background, const wxColour& drawings,
                              const wxColour& axes) {
    m_bgColour = background;
    m_axesColour = axes;
    SetBackgroundColour(background);
    SetForegroundColour(drawings);
    for (mpLayer* layer : m_layers) {
        if (layer->GetLayerType() != mpLAYER_AXIS) continue;
        // The pen is copied and only its colour replaced, so each axis keeps its line width and
        // style.
        wxPen pen = layer->GetPen();
        pen.SetColour(axes);
        layer->SetPen(pen);
    }
    UpdateAll();
}

// The bars are set at once, but the repaint is only queued. No erasing is asked for because
// DrawAll clears the surface.
void mpWindow::UpdateAll() {
    UpdateScrollbars();
    Refresh(false);
}

void mpWindow::DrawAll(wxDC& dc) {
    dc.SetBackground(wxBrush(m_bgColour));
    dc.Clear();
    // Two passes over the same list: layers marked as beneath come first, and within each pass the
    // order of adding holds.
    for (const bool beneath : {true, false}) {
        for (mpLayer* layer : m_layers) {
            if (!layer->IsVisible() || layer->IsDrawnBeneath() != beneath) continue;
            layer->Plot(dc, *this);
            // A clipping region set by one layer would otherwise cut off those drawn after it.
            dc.DestroyClippingRegion();
        }
    }
}

// Layers ask this window for size and scale while they draw, so m_view itself has to change for
// the duration. The size is set before the fit, since the scale depends on it, and the old view
// returns when the function ends.
void mpWindow::RenderTo(wxDC& dc, const wxSize& size, bool fit) {
    ViewRestorer restorer(m_view);
    m_view.setScreenSize(size.x, size.y);
    if (fit) FitViewToLayers();
    DrawAll(dc);
    // Info layers placed themselves on the other surface; the next paint puts
    // them back where the mouse finds them.
    Refresh(false);
}

wxBitmap mpWindow::RenderBitmap(const wxSize& size, bool fit) {
    // A bitmap needs at least one pixel each way, so 0 by 200 becomes 1 by 200. Drawing then uses
    // the bitmap's real size.
    wxBitmap bitmap(std::max(1, size.x), std::max(1, size.y), 24);
    wxMemoryDC dc(bitmap);
    RenderTo(dc, bitmap.GetSize(), fit);
    // The bitmap has to be released from the device context before it can be used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

bool mpWindow::SaveScreenshot(const wxString& filename, wxBitmapType type, wxSize imageSize,
                              bool fit) {
    if (imageSize == wxDefaultSize) imageSize = GetClientSize();
    // Also covers a window whose client area is empty when no size was given.
    if (imageSize.x < 1 || imageSize.y < 1) return false;
    const wxImage image = RenderBitmap(imageSize, fit).ConvertToImage();
    // wxImage reports a missing image handler or an unwritable file itself.
    return image.SaveFile(filename, type);
}

void mpWindow::OnPaint(wxPaintEvent&) {
    // wxWidgets requires a paint handler to create this object, even if nothing is drawn.
    wxPaintDC paintDc(this);
    const wxSize client = GetClientSize();
    // Brings the view in line before drawing if the client area differs from the size it last
    // received.
    if (client.x != m_view.screenWidth() || client.y != m_view.screenHeight())
        m_view.setScreenSize(client.x, client.y);
    // Drawn after the layers so that the rectangle lies on top. The two corners may come in any
    // order, so dragging up or to the left works as well.
    const auto drawOverlay = [this](wxDC& dc) {
        if (m_dragMode != DragMode::ZoomRect) return;
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(wxRect(m_dragStart, m_dragLast));
    };
    if (m_doubleBuffer && client.x > 0 && client.y > 0) {
        // The buffer is kept between paints and created again only when the client size changes.
        // An empty client area takes the direct branch, as no bitmap of that size can exist.
        if (!m_buffer.IsOk() || m_buffer.GetSize() != client) m_buffer.Create(client, 24);
        wxMemoryDC memoryDc(m_buffer);
        DrawAll(memoryDc);
        drawOverlay(memoryDc);
        paintDc.Blit(0, 0, client.x, client.y, &memoryDc, 0, 0);
    } else {
        DrawAll(paintDc);
        drawOverlay(paintDc);
    }
}

void mpWindow::OnSize(wxSizeEvent& event) {
    const wxSize client = GetClientSize();
    m_view.setScreenSize(client.x, client.y);
    UpdateAll();
    // Lets other handlers, such as the default one, see the event too.
    event.Skip();
}
