#pragma once
// The reference engine: a literal, deliberately simple and slow implementation of the
// two clustering runs, used only as a test oracle for the product engine. Dense
// NP x NP arrays, per-point ordered maps, a recursive flood fill and the exact draw
// order; records are appended with std::ofstream in default double formatting.
#include <string>

#include "engine/ClusteringParams.h"

namespace ref {

// Superparamagnetic run: appends the size lines, "[Results 2]" and the label histories.
void ClusteringAlgorithm(const pxc::ClusteringParams& params, const std::string& matrixPath,
                         const std::string& experimentPath);

// Sequential run: appends the tree records in pre-order.
void SequentalClusteringAlgorithm(const pxc::ClusteringParams& params,
                                  const std::string& matrixPath, const std::string& experimentPath);

}  // namespace ref
