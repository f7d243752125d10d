#include "gui/KelvoDataSet.h"

#include <utility>

KelvoDataSet::KelvoDataSet(const std::string& c_pathToFile)
    : KelvoDataSet(pxc::ClusterSizeData(c_pathToFile)) {}

// No name and flags 0; the points stay inside the plot area, off the margins.
KelvoDataSet::KelvoDataSet(pxc::ClusterSizeData data) : mpFXY(wxEmptyString, 0), m_data(std::move(data)) {
    SetDrawOutsideMargins(false);
}
