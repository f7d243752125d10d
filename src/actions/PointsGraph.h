#pragma once
// A table of feature vectors turned into a neighbour-graph file (pxc neighbours, and
// Import points of a table of more items than a distance matrix may hold): the output
// passed through the output check, the table read once (or taken as the desktop read
// it to show it), each item's nearest neighbours found and the graph written.
#include <string>

#include "actions/PointsOutput.h"
#include "files/PointsNeighbours.h"

namespace pxc {

struct PointsGraphOrder : PointsOutputOrder {
    std::string graphPath;  // empty: defaultNeighboursPath beside the points
    PointsNeighboursRequest request;
};

struct PointsGraphOutcome : PointsOutputOutcome {
    std::string graphPath;
    std::string method;   // how the neighbours were found ("k-d tree", ...)
    RecallSample recall;  // measured when the search was approximate
};

// Empty when the order's graph file may be written, else the output check's refusal.
std::string pointsGraphRefusal(const PointsGraphOrder& order);

// Checks the output, reads the table (any number of items) and writes its graph.
PointsGraphOutcome writePointsGraph(const PointsGraphOrder& order);

// The same for a table read already.
PointsGraphOutcome writeTableGraph(const PointsGraphOrder& order, PointsTable points);

}  // namespace pxc
