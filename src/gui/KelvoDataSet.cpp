#include "gui/KelvoDataSet.h"

#include <utility>

KelvoDataSet::KelvoDataSet(const std::string& c_pathToFile)
    : KelvoDataSet(pxc::ClusterSizeData(c_pathToFile)) {}

// No name and flags 0; the points stay inside the plot area, off the margins.
KelvoDataSet::KelvoDataSet(pxc::ClusterSizeData data) : mpFXY(wxEmptyString, 0), m_data(std::move(data)) {
    SetDrawOutsideMargins(false);
}

bool KelvoDataSet::GetNextXY(double& x, double& y) {
    const auto& spots = m_data.spots();
    if (m_next >= spots.size()) return false;
    x = spots[m_next].temperature;
    y = spots[m_next].size;
    ++m_next;
    return true;
}
