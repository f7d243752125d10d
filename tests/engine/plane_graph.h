#pragma once
// The neighbour graph of points in the plane, for engine tests that need a realistic
// graph without a matrix file.
#include <cmath>
#include <vector>

#include "engine/GenerateMatrix.h"
#include "engine/NeighbourGraph.h"

namespace pxc::testing {

inline NeighbourGraph planeGraph(const std::vector<PlanePoint>& points, int knear) {
    const int n = static_cast<int>(points.size());
    NeighbourGraphBuilder builder(n, knear);
    for (int i = 0; i < n; ++i) {
        std::vector<double> row(n);
        for (int j = 0; j < n; ++j)
            row[j] = std::hypot(points[i].x - points[j].x, points[i].y - points[j].y);
        builder.addRow(i, row);
    }
    return builder.finish();
}

}  // namespace pxc::testing
