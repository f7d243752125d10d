#pragma once
// The superparamagnetic clustering run: reads the distance matrix, builds the
// neighbour graph, walks the temperature ladder and appends the size lines, the line
// "[Results 2]" and the label histories to the experiment file.
#include <string>

#include "engine/ClusteringParams.h"
#include "engine/ProgressSink.h"

namespace pxc {

enum class RunStatus {
    Completed,
    TooManyPoints,          // more than 5000 points: error() got the message; caller exits with 1
    ExperimentNotWritable,  // the experiment file could not be opened for appending
    InvalidParameters,      // e.g. a step width <= 0 for the superparamagnetic run
};

constexpr int maxindex = 5000;  // largest admissible number of points

RunStatus ClusteringAlgorithm(const ClusteringParams& params, const std::string& matrixPath,
                              const std::string& experimentPath, ProgressSink& progress);

}  // namespace pxc
