#pragma once
// A table of feature vectors turned into a distance matrix file (pxc distances, Import
// points): the output passed through the output check, the table read once (or taken
// as the desktop read it to show it), the matrix written, and the pairs of distinct
// items at distance 0 found on the way.
#include <string>

#include "actions/PointsOutput.h"
#include "files/PointsDistances.h"

namespace pxc {

struct PointsMatrixOrder : PointsOutputOrder {
    std::string matrixPath;  // empty: defaultDistancesPath beside the points
    PointsDistancesRequest request;
};

struct PointsMatrixOutcome : PointsOutputOutcome {
    std::string matrixPath;
    ZeroDistancePairs zeroPairs;  // written: pairs of distinct items at distance 0
};

// Empty when the order's matrix may be written, else the output check's refusal.
std::string pointsMatrixRefusal(const PointsMatrixOrder& order);

// Checks the output, reads the table and writes its matrix.
PointsMatrixOutcome writePointsMatrix(const PointsMatrixOrder& order);

// The same for a table read already.
PointsMatrixOutcome writeTableMatrix(const PointsMatrixOrder& order, PointsTable points);

}  // namespace pxc
