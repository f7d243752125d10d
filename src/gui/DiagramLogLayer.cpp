/*
 * Hands the plot one point per GetNextXY call, moving a position that only Rewind resets.
 */
#include "gui/DiagramLogLayer.h"

#include <algorithm>

#include "plot/LogAxis.h"

DiagramLogLayer::DiagramLogLayer(const pxc::ClusterSizeData& data) : mpFXY(wxEmptyString, 0), m_data(data) {
    SetDrawOutsideMargins(false);
}

double DiagramLogLayer::GetMaxY() {
    // Below 1 the logarithm would be negative or undefined, so the range stays at 0; 1000 gives 3.
    return m_data.GetMaxY() >= 1.0 ? pxc::logAxisCoordinate(m_data.GetMaxY()) : 0.0;
}

bool DiagramLogLayer::GetNextXY(double& x, double& y) {
    const auto& spots = m_data.spots();
    while (m_next < spots.size() && !(spots[m_next].size > 0)) ++m_next;
    if (m_next >= spots.size()) return false;
    x = spots[m_next].temperature;
    y = pxc::logAxisCoordinate(spots[m_next].size);
    ++m_next;
    return true;
}
