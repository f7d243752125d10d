#include "plot/mpFXY.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "plot/mpWindow.h"

mpFXY::mpFXY(const wxString& name, int flags) {
    m_name = name;
    m_flags = flags;
    m_type = mpLAYER_PLOT;
}

void mpFXY::Plot(wxDC& dc, mpWindow& w) {
    ClipToPlotArea(dc, w);
    const int width = m_pen.GetWidth();
    const int radius = std::max(1, width / 2);
    // Marks entirely off the surface are skipped; joined lines are always drawn.
    const wxRect reach(-radius, -radius, w.GetScrX() + 2 * radius, w.GetScrY() + 2 * radius);
    const bool thin = width <= 1;
    if (m_continuous || thin) {
        dc.SetPen(m_pen);
    } else {
        dc.SetPen(wxPen(m_pen.GetColour(), 1));
        dc.SetBrush(wxBrush(m_pen.GetColour()));
    }
    // Many points of a diagram coincide (e.g. all clusters of size 1 at one
    // temperature); a mark already drawn at a pixel is not drawn again.
    const int surfaceWidth = std::max(1, w.GetScrX());
    const int surfaceHeight = std::max(1, w.GetScrY());
    std::vector<bool> marked(static_cast<size_t>(surfaceWidth) * surfaceHeight, false);
    const auto firstMarkAt = [&](const wxPoint& point) {
        if (point.x < 0 || point.y < 0 || point.x >= surfaceWidth || point.y >= surfaceHeight)
            return true;  // off-surface marks that reach onto it are rare: draw them
        const size_t index = static_cast<size_t>(point.y) * surfaceWidth + point.x;
        if (marked[index]) return false;
        marked[index] = true;
        return true;
    };
    Rewind();
    double x = 0.0;
    double y = 0.0;
    bool first = true;
    wxPoint previous;
    while (GetNextXY(x, y)) {
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        const wxPoint point(w.x2p(x), w.y2p(y));
        if (m_continuous) {
            if (!first) dc.DrawLine(previous, point);
            previous = point;
            first = false;
        } else if (reach.Contains(point) && firstMarkAt(point)) {
            if (thin)
                dc.DrawPoint(point);
            else
                dc.DrawCircle(point, radius);
        }
    }
    if (!m_name.empty()) DrawName(dc, w);
}

int mpFXY::GetMarkReach() const {
    // A mark is a circle of half the pen's width, outlined by a one-pixel pen.
    const int width = m_pen.GetWidth();
    if (m_continuous || width <= 1) return (width + 1) / 2;
    return std::max(1, width / 2) + 1;
}

void mpFXY::DrawName(wxDC& dc, mpWindow& w) const {
    constexpr int kGap = 8;
    dc.SetFont(m_font);
    dc.SetTextForeground(m_pen.GetColour());
    const wxSize text = dc.GetTextExtent(m_name);
    const wxRect area = w.GetPlotArea();
    const bool west = m_flags == mpALIGN_NW || m_flags == mpALIGN_SW;
    const bool south = m_flags == mpALIGN_SW || m_flags == mpALIGN_SE;
    const int x = west ? area.GetLeft() + kGap : area.GetRight() - kGap - text.x;
    const int y = south ? area.GetBottom() - kGap - text.y : area.GetTop() + kGap;
    dc.DrawText(m_name, x, y);
}
