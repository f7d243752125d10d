#pragma once
// The temperature ladder shared by both reference runs: from Tmin in steps of deltaT
// (accumulated by addition) up to the ceiling 5.0 + deltaT/100, unless the stop rule
// ends it at a temperature whose largest cluster is too small.
#include <functional>
#include <vector>

#include "reference/reference_graph.h"
#include "reference/reference_montecarlo.h"

namespace ref {

// The ladder stops after a temperature whose largest cluster holds at most
// `fewest` points or fewer than minsize - margin points.
struct StopRule {
    int fewest = 1;
    int minsize = 0;
    int margin = 2;
};

struct LadderSettings {
    MonteCarloSettings monteCarlo;
    double Tmin = 0.0;
    double deltaT = 0.0;
    StopRule stop;
};

struct LadderResult {
    double Tfinal = 5.0;                         // last temperature if the rule fired, else 5.0
    int temperatures = 0;                        // labels recorded per point
    std::vector<std::vector<int>> whichcluster;  // label history per point
};

// Called after each temperature with T and the sizes of labels 1 ... NNC (index l-1).
using SizeObserver = std::function<void(double T, const std::vector<int>& sizes)>;

LadderResult runLadder(const NeighbourGraph& graph, const LadderSettings& settings,
                       const SizeObserver& onSizes);

}  // namespace ref
