#include "plot/mpMarker.h"

#include <cstdlib>

#include "plot/mpScale.h"
#include "plot/mpWindow.h"

namespace {

// Least distance of the line from a y axis, in pixels: the axis and the line (2 pixels
// wide) both show.
constexpr int kAxisClearance = 3;
constexpr int kTextGap = 4;

}  // namespace

mpMarkerX::mpMarkerX(const wxString& name, double x) : m_x(x) {
    m_name = name;
    m_type = mpLAYER_PLOT;
    m_pen = wxPen(wxColour(0, 90, 200), 2, wxPENSTYLE_SHORT_DASH);
    SetDrawnBeneath(true);
}

int mpMarkerX::LineColumn(mpWindow& w) const {
    const wxRect area = w.GetPlotArea();
    const int px = w.x2p(m_x);
    for (unsigned i = 0; i < w.CountAllLayers(); ++i) {
        auto* axis = dynamic_cast<mpScaleY*>(w.GetLayer(static_cast<int>(i)));
        if (axis == nullptr || !axis->IsVisible()) continue;
        const int column = axis->AxisColumn(w);
        if (std::abs(px - column) >= kAxisClearance) continue;
        // Into the plot area: right of an axis on its left part, else left of it.
        return column + kAxisClearance <= area.GetRight() ? column + kAxisClearance : column - kAxisClearance;
    }
    return px;
}

void mpMarkerX::Plot(wxDC& dc, mpWindow& w) {
    ClipToPlotArea(dc, w);
    const wxRect area = w.GetPlotArea();
    const int px = LineColumn(w);
    if (px < area.GetLeft() || px > area.GetRight()) return;
    dc.SetPen(m_pen);
    dc.DrawLine(px, area.GetTop(), px, area.GetBottom() + 1);
    if (m_name.empty()) return;
    dc.SetFont(m_font);
    dc.SetTextForeground(m_pen.GetColour());
    const wxSize text = dc.GetTextExtent(m_name);
    // Right of the line, or left of it when there is no room.
    const int left = px + kTextGap + text.x <= area.GetRight() ? px + kTextGap : px - kTextGap - text.x;
    // On the title row above the points, where no point or count covers it.
    if (w.GetTitleRow() >= 0 && w.GetTitleRow() + text.y <= area.GetTop()) {
        dc.DestroyClippingRegion();
        dc.DrawText(m_name, left, w.GetTitleRow());
        return;
    }
    dc.DrawText(m_name, left, area.GetTop() + kTextGap);
}
