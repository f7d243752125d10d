#pragma once
// One temperature step of the reference engine: the Swendsen-Wang Monte Carlo phase
// and the correlation clusters formed from its spin-equality counts.
#include <vector>

#include "reference/reference_graph.h"

namespace ref {

struct MonteCarloSettings {
    int Q = 10;
    int MCS = 200;
    double schwelle = 0.7;
};

// Spin-equality counts after the Monte Carlo phase at temperature T (NP*NP).
std::vector<int> monteCarloCounts(const NeighbourGraph& graph, double T,
                                  const MonteCarloSettings& settings);

// Cluster label (1 ...) of every point at temperature T, labels in the order of
// each cluster's lowest point.
std::vector<int> temperatureClusters(const NeighbourGraph& graph, double T,
                                     const MonteCarloSettings& settings);

}  // namespace ref
