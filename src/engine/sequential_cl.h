#pragma once
// The sequential clustering run: builds the binary clustering tree node by node and
// appends each node's record to the experiment file before its children are computed.
#include <string>

#include "engine/clustering.h"

namespace pxc {

RunStatus SequentalClusteringAlgorithm(const ClusteringParams& params,
                                       const std::string& matrixPath,
                                       const std::string& experimentPath,
                                       ProgressSink& progress);

}  // namespace pxc
