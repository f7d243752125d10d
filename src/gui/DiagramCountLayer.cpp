#include "gui/DiagramCountLayer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "plot/mpWindow.h"

namespace {

constexpr int kGap = 6;  // from the dot's centre: the dot's radius and a little room

}  // namespace

DiagramCountLayer::DiagramCountLayer(const pxc::ClusterSizeData& data, const mpLayer* linearPoints)
    : m_linearPoints(linearPoints) {
    SetDrawOutsideMargins(false);
    std::map<std::pair<double, double>, int> counts;
    for (const pxc::ClusterSizePoint& p : data.points()) ++counts[{p.temperature, p.size}];
    for (const auto& [spot, count] : counts)
        if (count > 1) m_spots.push_back({spot.first, spot.second, count});
}

void DiagramCountLayer::Plot(wxDC& dc, mpWindow& w) {
    const bool logarithmic = m_linearPoints && !m_linearPoints->IsVisible();
    ClipToPlotArea(dc, w);
    dc.SetFont(m_font.IsOk() ? m_font : *wxSMALL_FONT);
    dc.SetTextForeground(wxColour(150, 0, 0));
    const int half = dc.GetCharHeight() / 2;
    for (const Spot& s : m_spots) {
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
