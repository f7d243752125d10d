#include "plot/mpMarker.h"

#include "plot/mpWindow.h"

mpMarkerX::mpMarkerX(const wxString& name, double x) : m_x(x) {
    m_name = name;
    m_type = mpLAYER_PLOT;
    m_pen = wxPen(wxColour(0, 90, 200), 2, wxPENSTYLE_SHORT_DASH);
}

void mpMarkerX::Plot(wxDC& dc, mpWindow& w) {
    ClipToPlotArea(dc, w);
    const wxRect area = w.GetPlotArea();
    const int px = w.x2p(m_x);
    if (px < area.GetLeft() || px > area.GetRight()) return;
    dc.SetPen(m_pen);
    dc.DrawLine(px, area.GetTop(), px, area.GetBottom() + 1);
    if (m_name.empty()) return;
    dc.SetFont(m_font);
    dc.SetTextForeground(m_pen.GetColour());
    const wxSize text = dc.GetTextExtent(m_name);
    // Right of the line, or left of it when there is no room.
    const int left = px + 4 + text.x <= area.GetRight() ? px + 4 : px - 4 - text.x;
    dc.DrawText(m_name, left, area.GetTop() + 4);
}
