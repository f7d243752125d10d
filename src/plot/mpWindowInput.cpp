// Input of the plot window: mouse drags, wheel, keys, context menu commands
// and scroll bars, each turned into a change of the view.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "plot/mpInfoLayer.h"
#include "plot/mpWindow.h"

namespace {

// A press and release closer than this (in pixels) is a click, not a drag.
constexpr int kDragThreshold = 5;
// Keyboard and wheel panning move the view by this part of the plot area.
constexpr double kPanFraction = 0.1;
// Scroll bar positions are ints: one unit never stands for less than this part
// of the scrolled extent, so very deep zooms cannot overflow them.
constexpr double kMaxScrollUnits = 1e8;

}  // namespace

// Sets both bars from the view and the layers' bounds. At 50 pixels per world unit, with 2 to 10
// visible and data from 0 to 20, the unit is 0.02, which gives position 100, thumb 400 and range
// 1000.
void mpWindow::UpdateScrollbars() {
    if (!m_scrollbars) return;
    const pxc::WorldRect visible = m_view.visibleArea();
    // The extent starts from the visible area, so the thumb lies within the range even when the
    // view was panned beyond the data.
    pxc::WorldRect extent = visible;
    pxc::WorldRect box;
    if (GetBoundingBox(box)) {
        extent.xMin = std::min(extent.xMin, box.xMin);
        extent.xMax = std::max(extent.xMax, box.xMax);
        extent.yMin = std::min(extent.yMin, box.yMin);
        extent.yMax = std::max(extent.yMax, box.yMax);
    }
    m_scrollExtent = extent;
    // One unit is normally one pixel. With an extent of 20 and a scale of 1e9, the second term
    // wins: 2e-7 instead of 1e-9, which holds the range at 1e8.
    m_scrollUnitX = std::max(1.0 / m_view.scaleX(), (extent.xMax - extent.xMin) / kMaxScrollUnits);
    m_scrollUnitY = std::max(1.0 / m_view.scaleY(), (extent.yMax - extent.yMin) / kMaxScrollUnits);
    const auto units = [](double length, double unit) {
        return static_cast<int>(std::lround(length / unit));
    };
    SetScrollbar(wxHORIZONTAL, units(visible.xMin - extent.xMin, m_scrollUnitX),
                 units(visible.xMax - visible.xMin, m_scrollUnitX),
                 units(extent.xMax - extent.xMin, m_scrollUnitX));
    // World y grows upwards but the bar counts downwards, so the position is measured from the top
    // of the extent.
    SetScrollbar(wxVERTICAL, units(extent.yMax - visible.yMax, m_scrollUnitY),
                 units(visible.yMax - visible.yMin, m_scrollUnitY),
                 units(extent.yMax - extent.yMin, m_scrollUnitY));
}

// Turns a bar position back into a pan, using the extent and units stored by the last
// UpdateScrollbars. With extent 0 to 20, unit 0.02 and scale 50, position 150 means a left edge of
// 3; if 2 is there now, the pan is -50 pixels. The closing UpdateAll also moves the thumb.
void mpWindow::ScrollTo(int orientation, int position) {
    const pxc::WorldRect visible = m_view.visibleArea();
    if (orientation == wxHORIZONTAL) {
        const double left = m_scrollExtent.xMin + position * m_scrollUnitX;
        m_view.panPixels((visible.xMin - left) * m_view.scaleX(), 0.0);
    } else {
        const double top = m_scrollExtent.yMax - position * m_scrollUnitY;
        m_view.panPixels(0.0, (top - visible.yMax) * m_view.scaleY());
    }
    UpdateAll();
}

void mpWindow::OnScroll(wxScrollWinEvent& event) {
    const int orientation = event.GetOrientation();
    const int thumb = GetScrollThumb(orientation);
    const int range = GetScrollRange(orientation);
    // A line is a tenth of the visible part, and at least one unit so that a tiny thumb still
    // scrolls.
    const int line = std::max(1, thumb / 10);
    int position = GetScrollPos(orientation);
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLLWIN_TOP)
        position = 0;
    else if (type == wxEVT_SCROLLWIN_BOTTOM)
        position = range - thumb;
    else if (type == wxEVT_SCROLLWIN_LINEUP)
        position -= line;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        position += line;
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        position -= thumb;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        position += thumb;
    else
        position = event.GetPosition();
    // With range 1000 and thumb 400 the last position is 600. The inner max keeps the upper limit
    // from falling below 0, which std::clamp does not allow.
    position = std::clamp(position, 0, std::max(0, range - thumb));
    ScrollTo(orientation, position);
}

// Passes the mouse event to the info layers, hidden ones included, but repaints only if one of
// them is visible afterwards. The cast relies on IsInfo being true only for mpInfoLayer objects.
void mpWindow::UpdateInfoLayers(wxMouseEvent& event) {
    bool shown = false;
    for (mpLayer* layer : m_layers) {
        if (!layer->IsInfo()) continue;
        static_cast<mpInfoLayer*>(layer)->UpdateInfo(*this, event);
        shown = shown || layer->IsVisible();
    }
    if (shown) Refresh(false);
}

void mpWindow::OnMouseLeftDown(wxMouseEvent& event) {
    m_dragStart = m_dragLast = event.GetPosition();
    // A zoom rectangle is assumed first; finding an info box under the mouse overrides it.
    m_dragMode = DragMode::ZoomRect;
    // Layers drawn last lie on top, so the topmost box under the mouse is taken.
    for (auto it = m_layers.rbegin(); it != m_layers.rend(); ++it) {
        mpLayer* layer = *it;
        if (layer->IsInfo() && layer->IsVisible() &&
            static_cast<mpInfoLayer*>(layer)->Inside(m_dragStart)) {
            m_movingInfo = layer;
            m_dragMode = DragMode::MoveInfo;
            break;
        }
    }
    // Switching off mouse navigation stops the zoom rectangle, while info boxes can still be
    // dragged.
    if (m_dragMode == DragMode::ZoomRect && !m_mouseNavigation) m_dragMode = DragMode::None;
    // Without the focus, the window would not receive the keys OnKeyDown handles.
    SetFocus();
    event.Skip();
}

void mpWindow::OnMouseLeftUp(wxMouseEvent& event) {
    const wxPoint end = event.GetPosition();
    if (m_dragMode == DragMode::ZoomRect) {
        // The mode is cleared before the repaint, so the overlay is not drawn again.
        m_dragMode = DragMode::None;
        // Both sides must reach the threshold: a drag 100 pixels wide and 3 high is dropped, since
        // it would stretch the y axis extremely.
        if (std::abs(end.x - m_dragStart.x) >= kDragThreshold &&
            std::abs(end.y - m_dragStart.y) >= kDragThreshold)
            ZoomRect(m_dragStart, end);
        else
            Refresh(false);  // remove the rectangle of an aborted drag
    } else if (m_dragMode == DragMode::MoveInfo) {
        m_dragMode = DragMode::None;
        m_movingInfo = nullptr;
    }
    event.Skip();
}

// Serves the right and the middle button. Pan mode starts even with mouse navigation off, because
// OnMouseRightUp needs it to recognise a click.
void mpWindow::OnMousePanDown(wxMouseEvent& event) {
    m_dragStart = m_dragLast = event.GetPosition();
    m_dragMoved = false;
    m_dragMode = DragMode::Pan;
    SetFocus();
    event.Skip();
}

void mpWindow::OnMouseRightUp(wxMouseEvent& event) {
    // A right click that did not pan opens the context menu at the clicked point.
    const bool click = m_dragMode == DragMode::Pan && !m_dragMoved;
    m_dragMode = DragMode::None;
    if (click) {
        // Stored for the menu commands, which carry no mouse position of their own.
        m_clickedPoint = event.GetPosition();
        PopupMenu(&m_popupMenu, m_clickedPoint);
    }
}

void mpWindow::OnMouseMiddleUp(wxMouseEvent& event) {
    m_dragMode = DragMode::None;
    event.Skip();
}

void mpWindow::OnMouseMove(wxMouseEvent& event) {
    const wxPoint position = event.GetPosition();
    const wxPoint delta = position - m_dragLast;
    // Ending the drag before the switch keeps this movement from being applied to it.
    if (m_dragMode != DragMode::None && !event.ButtonIsDown(wxMOUSE_BTN_ANY)) {
        // The button went up outside the window: the drag ends without effect.
        if (m_dragMode == DragMode::ZoomRect) Refresh(false);
        m_dragMode = DragMode::None;
        m_movingInfo = nullptr;
    }
    switch (m_dragMode) {
    case DragMode::ZoomRect:
        m_dragLast = position;
        Refresh(false);
        break;
    case DragMode::MoveInfo:
        static_cast<mpInfoLayer*>(m_movingInfo)->Move(delta);
        m_dragLast = position;
        Refresh(false);
        break;
    case DragMode::Pan:
        // Once set, the flag stays set until the next press, so returning to the start does not
        // turn the drag into a click. It is set without navigation too, so such a drag opens no
        // menu.
        if (std::abs(position.x - m_dragStart.x) >= kDragThreshold ||
            std::abs(position.y - m_dragStart.y) >= kDragThreshold)
            m_dragMoved = true;
        // The last point does not advance below the threshold, so nothing is lost: after moves of
        // 3 and then 3 more pixels, the first pan covers all 6.
        if (m_dragMoved && m_mouseNavigation) {
            m_view.panPixels(delta.x, delta.y);
            m_dragLast = position;
            UpdateAll();
        }
        break;
    case DragMode::None:
        break;
    }
    // Comes after any pan, so the info layers work with the new view.
    UpdateInfoLayers(event);
    event.Skip();
}

void mpWindow::OnMouseWheel(wxMouseEvent& event) {
    if (!m_mouseNavigation || event.GetWheelRotation() == 0) {
        event.Skip();
        return;
    }
    // Only the sign counts: an event pans or zooms by one step however far the wheel turned.
    const int direction = event.GetWheelRotation() > 0 ? 1 : -1;
    if (event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL) {
        // Sideways scrolling (tilt wheels, touch pads) moves the view to the right.
        m_view.panPixels(-direction * kPanFraction * m_view.areaWidth(), 0.0);
        UpdateAll();
    } else if (event.ControlDown()) {
        // Control is tested before Shift, so it wins when both are held. An area 400 pixels high
        // moves by 40.
        m_view.panPixels(0.0, direction * kPanFraction * m_view.areaHeight());
        UpdateAll();
    } else if (event.ShiftDown()) {
        m_view.panPixels(direction * kPanFraction * m_view.areaWidth(), 0.0);
        UpdateAll();
    } else if (direction > 0) {
        ZoomIn(event.GetPosition());
    } else {
        ZoomOut(event.GetPosition());
    }
}

// Keys that are not used here are skipped, so other handlers still get them.
void mpWindow::OnKeyDown(wxKeyEvent& event) {
    if (!m_mouseNavigation) {
        event.Skip();
        return;
    }
    const double stepX = kPanFraction * m_view.areaWidth();
    const double stepY = kPanFraction * m_view.areaHeight();
    switch (event.GetKeyCode()) {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        // The content moves opposite to the arrow: shifting it right brings smaller x values into
        // view.
        m_view.panPixels(stepX, 0.0);
        break;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        m_view.panPixels(-stepX, 0.0);
        break;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        m_view.panPixels(0.0, stepY);
        break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        m_view.panPixels(0.0, -stepY);
        break;
    case '+':
    // On many keyboards plus is Shift with this key, and key-down events report the unshifted key.
    case '=':
    case WXK_ADD:
    case WXK_NUMPAD_ADD:
        // Zooms about the centre of the plot area and returns, since the zoom does its own update.
        ZoomIn();
        return;
    case '-':
    case WXK_SUBTRACT:
    case WXK_NUMPAD_SUBTRACT:
        ZoomOut();
        return;
    default:
        event.Skip();
        return;
    }
    UpdateAll();
}

void mpWindow::OnMenuFit(wxCommandEvent&) {
    Fit();
}

void mpWindow::OnMenuZoomIn(wxCommandEvent&) {
    // Before the first right click the point is still wxDefaultPosition, so the zoom falls back to
    // the centre of the plot area.
    ZoomIn(m_clickedPoint);
}

void mpWindow::OnMenuZoomOut(wxCommandEvent&) {
    ZoomOut(m_clickedPoint);
}

void mpWindow::OnMenuCenter(wxCommandEvent&) {
    // Centring has no such fallback, so nothing happens without a clicked point.
    if (m_clickedPoint != wxDefaultPosition) CenterAt(m_clickedPoint);
}

void mpWindow::OnMenuLockAspect(wxCommandEvent&) {
    // Toggles the state held by the view, not the menu's tick, which LockAspect then sets to
    // match.
    LockAspect(!IsAspectLocked());
}
