/*
 * Implements boxes that float over the plot, among them one that prints the coordinates under the
 * mouse. The position is kept as percentages, and PlaceBox turns it into pixels at each drawing,
 * recording the surface size and the resulting rectangle. Inside and Move work from that record,
 * so they refer to the last drawing. For the coordinate box, UpdateInfo composes the text on mouse
 * motion and Plot sizes the box around it.
 */
#include "plot/mpInfoLayer.h"

#include <algorithm>
#include <cmath>

#include <wx/arrstr.h>

#include "plot/PlotMath.h"
#include "plot/mpWindow.h"

namespace {
constexpr int kPadding = 4;
}  // namespace

mpInfoLayer::mpInfoLayer() : mpInfoLayer(wxRect(), wxTRANSPARENT_BRUSH) {}

mpInfoLayer::mpInfoLayer(wxRect rect, const wxBrush* brush)
    : mpInfoLayer(rect, brush != nullptr ? *brush : *wxTRANSPARENT_BRUSH) {}

mpInfoLayer::mpInfoLayer(wxRect rect, const wxBrush& brush)
    : m_percentX(rect.x), m_percentY(rect.y), m_minSize(rect.GetSize()) {
    m_brush = brush;
    m_type = mpLAYER_INFO;
}

void mpInfoLayer::UpdateInfo(mpWindow&, wxEvent&) {}

// With no edge margin, a box 100 wide at 95 percent of an 800-pixel surface would start at 760 and
// is moved back to 700. A box larger than the surface starts at 0 and runs over the far border.
wxRect mpInfoLayer::PlaceBox(mpWindow& w, const wxSize& minSize, int edgeMargin) {
    // At least 1 in each direction, because Move divides by these sizes.
    m_surface = wxSize(std::max(1, w.GetScrX()), std::max(1, w.GetScrY()));
    const wxSize size(std::max(minSize.x, m_minSize.x), std::max(minSize.y, m_minSize.y));
    const int x = static_cast<int>(m_percentX * m_surface.x / 100.0);
    const int y = static_cast<int>(m_percentY * m_surface.y / 100.0);
    // Keep the box on the surface, `edgeMargin` away from its borders where there is
    // room, even when the surface is small.
    const auto place = [edgeMargin](int at, int length, int surface) {
        const int margin = std::max(0, std::min(edgeMargin, (surface - length) / 2));
        return std::clamp(at, margin, std::max(margin, surface - length - margin));
    };
    m_drawn = wxRect(place(x, size.x, m_surface.x), place(y, size.y, m_surface.y), size.x, size.y);
    return m_drawn;
}

void mpInfoLayer::Plot(wxDC& dc, mpWindow& w) {
    const wxRect box = PlaceBox(w, wxSize());
    dc.SetPen(m_pen);
    dc.SetBrush(m_brush);
    dc.DrawRectangle(box);
}

bool mpInfoLayer::Inside(const wxPoint& point) const {
    return m_drawn.Contains(point);
}

// The distance becomes a share of the last drawn surface: 40 pixels on a width of 800 add 5
// percent. The drawn rectangle shifts as well, so Inside follows the drag before the next drawing.
void mpInfoLayer::Move(const wxPoint& delta) {
    m_percentX = std::clamp(m_percentX + 100.0 * delta.x / m_surface.x, 0.0, 100.0);
    m_percentY = std::clamp(m_percentY + 100.0 * delta.y / m_surface.y, 0.0, 100.0);
    m_drawn.Offset(delta);
}

mpInfoCoords::mpInfoCoords() : mpInfoLayer() {}

mpInfoCoords::mpInfoCoords(wxRect rect, const wxBrush* brush) : mpInfoLayer(rect, brush) {}

mpInfoCoords::mpInfoCoords(wxRect rect, const wxBrush& brush) : mpInfoLayer(rect, brush) {}

void mpInfoCoords::UpdateInfo(mpWindow& w, wxEvent& event) {
    // Must come before the cast below, which is valid only for mouse events.
    if (event.GetEventType() != wxEVT_MOTION) return;
    const wxPoint position = static_cast<wxMouseEvent&>(event).GetPosition();
    // One pixel's worth of world units decides how many digits are meaningful.
    const std::string x = pxc::formatAtResolution(w.p2x(position.x), 1.0 / w.GetXscl());
    // The log branch uses the slope of 10^y: at worldY 2 and 100 pixels per unit, one pixel spans
    // about 100 * 2.3 / 100 = 2.3.
    const double worldY = w.p2y(position.y);
    // On a log axis one pixel spans a share of the value, not a fixed amount.
    const std::string y = m_logY ? pxc::formatAtResolution(std::pow(10.0, worldY),
                                                           std::pow(10.0, worldY) * std::log(10.0) / w.GetYscl())
                                 : pxc::formatAtResolution(worldY, 1.0 / w.GetYscl());
    m_label = wxString::FromUTF8("x = " + x + "\ny = " + y);
    if (!m_note.empty()) m_label += "\n" + m_note;
    // Calling an empty std::function would throw.
    if (m_pointNote) {
        const wxString here = m_pointNote(w, position);
        if (!here.empty()) m_label += "\n" + here;
    }
}

void mpInfoCoords::Plot(wxDC& dc, mpWindow& w) {
    dc.SetFont(m_font);
    const wxSize text = m_label.empty() ? wxSize() : dc.GetMultiLineTextExtent(m_label);
    const wxRect box = PlaceBox(w, wxSize(text.x + 2 * kPadding, text.y + 2 * kPadding));
    dc.SetPen(m_pen);
    dc.SetBrush(m_brush);
    dc.DrawRectangle(box);
    if (m_label.empty()) return;
    dc.SetTextForeground(m_pen.GetColour());
    int lineTop = box.y + kPadding;
    // The '\0' turns off wxSplit's escape character, so backslashes in a note stay as they are.
    for (const wxString& line : wxSplit(m_label, '\n', '\0')) {
        dc.DrawText(line, box.x + kPadding, lineTop);
        lineTop += dc.GetTextExtent(line.empty() ? wxString("x") : line).y;
    }
}
