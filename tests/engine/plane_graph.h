#pragma once
// The neighbour graph of points in the plane, for engine tests that need a realistic
// graph without a matrix file.
#include <cmath>
#include <vector>

#include "engine/GenerateMatrix.h"
#include "engine/NeighbourGraph.h"
#include "engine/TemperatureLadder.h"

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

// Records the temperatures of a ladder and the cluster labels found at each.
struct LadderLog : TemperatureObserver {
    std::vector<double> temperatures;
    std::vector<std::vector<int>> labels;
    void onTemperature(const TemperatureStep& step) override {
        temperatures.push_back(step.T);
        labels.push_back(*step.labels);
    }
};

}  // namespace pxc::testing
