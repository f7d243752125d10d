#pragma once
// Where the clusters across temperatures are drawn: one column per temperature, one
// row per cluster in it. Each cluster sits in the column's order of its parents'
// rows, so a cluster that continues over many temperatures stays on one line and the
// children of a split sit next to each other; clusters without a parent come last,
// largest first.
#include <vector>

#include "files/ClusterGraph.h"

namespace pxc {

struct ClusterGraphLayout {
    std::vector<int> row;  // per node
    int rows = 0;          // rows of the fullest column
};

ClusterGraphLayout layoutClusterGraph(const ClusterGraph& graph);

}  // namespace pxc
