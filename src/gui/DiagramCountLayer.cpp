#include "gui/DiagramCountLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gui/LabelRoom.h"
#include "plot/mpWindow.h"

namespace {

constexpr int kDotRadius = 4;  // half the points layer's pen
constexpr int kGap = 6;        // from the dot's centre: the dot's radius and a little room

}  // namespace

DiagramCountLayer::DiagramCountLayer(const pxc::ClusterSizeData& data, const mpLayer* linearPoints)
    : m_linearPoints(linearPoints) {
    SetDrawOutsideMargins(false);
    m_dots = data.spots();
    for (const pxc::ClusterSizeSpot& spot : m_dots)
        if (spot.count > 1) m_spots.push_back(spot);
}

bool DiagramCountLayer::Logarithmic() const { return m_linearPoints && !m_linearPoints->IsVisible(); }

wxPoint DiagramCountLayer::Pixel(mpWindow& w, double temperature, double size) const {
    return {w.x2p(temperature), w.y2p(Logarithmic() ? std::log10(size) : size)};
}

std::vector<DiagramCountLayer::Label> DiagramCountLayer::PlaceLabels(wxDC& dc, mpWindow& w) const {
    dc.SetFont(m_font.IsOk() ? m_font : *wxSMALL_FONT);
    const bool logarithmic = Logarithmic();
    LabelRoom room(w.GetPlotArea());
    for (const pxc::ClusterSizeSpot& d : m_dots) {
        if (logarithmic && d.size < 1) continue;  // no place on a logarithmic axis
        const wxPoint dot = Pixel(w, d.temperature, d.size);
        room.Take(wxRect(dot.x - kDotRadius, dot.y - kDotRadius, 2 * kDotRadius + 1, 2 * kDotRadius + 1));
    }
    // The largest counts choose first: where room is short, the small ones are left out.
    std::vector<const pxc::ClusterSizeSpot*> order;
    for (const pxc::ClusterSizeSpot& s : m_spots)
        if (!logarithmic || s.size >= 1) order.push_back(&s);
    std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) { return a->count > b->count; });
    const wxRect area = w.GetPlotArea();
    std::vector<Label> labels;
    for (const pxc::ClusterSizeSpot* s : order) {
        const wxString text = wxString::Format("x%d", s->count);
        const wxSize extent = dc.GetTextExtent(text);
        const wxPoint dot = Pixel(w, s->temperature, s->size);
        // Beside the dot, slid along its side into the plot area where it would stick
        // out (a dot at the area's top or left edge).
        const int besideTop = std::max(area.GetTop(), std::min(dot.y - extent.y / 2, area.GetBottom() + 1 - extent.y));
        const int aboveLeft = std::max(area.GetLeft(), std::min(dot.x - extent.x / 2, area.GetRight() + 1 - extent.x));
        const wxRect places[] = {
            {wxPoint(dot.x + kGap, besideTop), extent},              // right
            {wxPoint(dot.x - kGap - extent.x, besideTop), extent},   // left
            {wxPoint(aboveLeft, dot.y - kGap - extent.y), extent},   // above
            {wxPoint(aboveLeft, dot.y + kGap), extent},              // below
        };
        for (const wxRect& box : places)
            if (room.IsFree(box)) {
                room.Take(box);
                labels.push_back({text, box});
                break;
            }
    }
    return labels;
}

void DiagramCountLayer::Plot(wxDC& dc, mpWindow& w) {
    ClipToPlotArea(dc, w);
    const std::vector<Label> labels = PlaceLabels(dc, w);
    dc.SetTextForeground(wxColour(150, 0, 0));
    for (const Label& label : labels) dc.DrawText(label.text, label.box.GetPosition());
}

wxString DiagramCountLayer::CountAt(mpWindow& w, const wxPoint& point) const {
    for (const pxc::ClusterSizeSpot& s : m_spots) {
        if (Logarithmic() && s.size < 1) continue;
        const wxPoint dot = Pixel(w, s.temperature, s.size);
        if (std::abs(dot.x - point.x) <= kDotRadius && std::abs(dot.y - point.y) <= kDotRadius)
            return wxString::Format("%d clusters of size %g", s.count, s.size);
    }
    return {};
}
