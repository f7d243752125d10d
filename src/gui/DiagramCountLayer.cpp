#include "gui/DiagramCountLayer.h"

#include <algorithm>
#include <cmath>

#include "plot/mpWindow.h"

namespace {

constexpr int kGap = 6;  // from the dot's centre: the dot's radius and a little room

}  // namespace

DiagramCountLayer::DiagramCountLayer(const pxc::ClusterSizeData& data, const mpLayer* linearPoints)
    : m_linearPoints(linearPoints) {
    SetDrawOutsideMargins(false);
    for (const pxc::ClusterSizeSpot& spot : data.spots())
        if (spot.count > 1) m_spots.push_back(spot);
}

void DiagramCountLayer::Plot(wxDC& dc, mpWindow& w) {
    const bool logarithmic = m_linearPoints && !m_linearPoints->IsVisible();
    ClipToPlotArea(dc, w);
    dc.SetFont(m_font.IsOk() ? m_font : *wxSMALL_FONT);
    dc.SetTextForeground(wxColour(150, 0, 0));
    const int half = dc.GetCharHeight() / 2;
    for (const pxc::ClusterSizeSpot& s : m_spots) {
        if (logarithmic && s.size < 1) continue;  // no place on a logarithmic axis
        const double y = logarithmic ? std::log10(s.size) : s.size;
        const wxString text = wxString::Format("x%d", s.count);
        const int x = w.x2p(s.temperature);
        const int width = dc.GetTextExtent(text).x;
        // Left of the dot where the right would leave the plot (the highest temperature).
        const int left = x + kGap + width <= w.GetPlotArea().GetRight() ? x + kGap : x - kGap - width;
        dc.DrawText(text, left, w.y2p(y) - half);
    }
}
