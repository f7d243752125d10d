#pragma once
// A table of feature vectors turned into a distance matrix file (pxc distances, Import
// points): the output passed through the output check, the table read once (or taken
// as the desktop read it to show it), the matrix written, and the pairs of distinct
// items at distance 0 found on the way.
#include <string>
#include <vector>

#include "files/OutputTarget.h"
#include "files/PointsDistances.h"

namespace pxc {

struct PointsMatrixOrder {
    std::string pointsPath;
    std::string matrixPath;  // empty: defaultDistancesPath beside the points
    PointsReading reading;   // the columns read and the item limit
    PointsDistancesRequest request;
    bool force = false;      // replace an existing file whatever it holds
    std::vector<OutputInput> otherInputs;  // files besides the points never to replace
    std::string otherFile = "choose another file with -o";  // ends an output refusal
};

struct PointsMatrixOutcome {
    bool ok = false;
    std::string error;          // why not, naming the file (and line)
    bool tableRefused = false;  // the table was refused: `refused` says where and why
    PointsError refused;
    std::string matrixPath;
    int items = 0;
    int features = 0;
    ZeroDistancePairs zeroPairs;  // written: pairs of distinct items at distance 0
};

// Empty when the order's matrix may be written, else the output check's refusal.
std::string pointsMatrixRefusal(const PointsMatrixOrder& order);

// Checks the output, reads the table and writes its matrix.
PointsMatrixOutcome writePointsMatrix(const PointsMatrixOrder& order);

// The same for a table read already.
PointsMatrixOutcome writeTableMatrix(const PointsMatrixOrder& order, PointsTable points);

}  // namespace pxc
