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

// Writes the matrix of `points` (read from `pointsPath`) to `matrixPath`. False with a
// one-line `error` naming the file and line at fault; no matrix is written then.
bool writePointsDistances(const std::string& pointsPath, PointsTable points,
                          const std::string& matrixPath, const PointsDistancesRequest& request,
                          std::string& error);

}  // namespace pxc
