#pragma once
// From a read points table to its distance matrix file: standardisation, the metric,
// the check that the metric is defined for every item, and the writing.
#include <string>

#include "files/DistanceMatrixFile.h"
#include "files/PointsFile.h"

namespace pxc {

struct PointsDistancesRequest {
    DistanceMetric metric = DistanceMetric::Euclidean;
    bool standardize = false;
    DistanceWriteOptions write;
};

// Why the metric has no distance for an item whose features are all 0 (cosine) or all
// equal (correlation).
std::string undefinedDistanceText(const PointsDistancesRequest& request);
// Why the distance of an item to `other` (as the table names it: "line 7") is no double.
std::string overflowText(const std::string& other);

struct PointsDistancesResult {
    bool ok = false;
    std::string error;            // one line naming the file and line at fault
    ZeroDistancePairs zeroPairs;  // written: the pairs of distinct items at distance 0
};

// Writes the matrix of `points` (read from `pointsPath`) to `matrixPath`; no matrix is
// written when it fails.
PointsDistancesResult writePointsDistances(const std::string& pointsPath, PointsTable points,
                                           const std::string& matrixPath, const PointsDistancesRequest& request);

// The matrix of a table held in memory (an array of a calling program, items from 0),
// row after row into `out` (items x items values), on every core (request.write.threads).
// False with a one-line `error` naming the row at fault ("row 3: ..."); `out` is then
// partly written.
bool pointsDistanceMatrix(FeatureTable table, const PointsDistancesRequest& request, double* out,
                          std::string& error);

}  // namespace pxc
