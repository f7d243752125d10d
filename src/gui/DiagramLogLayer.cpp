#include "gui/DiagramLogLayer.h"

#include <algorithm>

#include "plot/LogAxis.h"

DiagramLogLayer::DiagramLogLayer(const pxc::ClusterSizeData& data) : mpFXY(wxEmptyString, 0), m_data(data) {
    SetDrawOutsideMargins(false);
}

double DiagramLogLayer::GetMaxY() {
    return m_data.GetMaxY() >= 1.0 ? pxc::logAxisCoordinate(m_data.GetMaxY()) : 0.0;
}

bool DiagramLogLayer::GetNextXY(double& x, double& y) {
    const auto& points = m_data.points();
    while (m_next < points.size() && !(points[m_next].size > 0)) ++m_next;
    if (m_next >= points.size()) return false;
    x = points[m_next].temperature;
    y = pxc::logAxisCoordinate(points[m_next].size);
    ++m_next;
    return true;
}
