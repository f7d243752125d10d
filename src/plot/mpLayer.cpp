/*
 * Gives layers default drawing tools and clips their drawing to the plot area if required.
 */
#include "plot/mpLayer.h"

#include "plot/mpWindow.h"

mpLayer::mpLayer()
    : m_font(*wxNORMAL_FONT), m_pen(*wxBLACK_PEN), m_brush(*wxTRANSPARENT_BRUSH) {}

void mpLayer::ClipToPlotArea(wxDC& dc, mpWindow& w) const {
    if (!m_drawOutsideMargins) dc.SetClippingRegion(w.GetPlotArea());
}
