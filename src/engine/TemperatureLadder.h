#pragma once
// The temperature ladder shared by both runs: from Tmin in steps of deltaT (accumulated
// by repeated addition) up to the ceiling 5.0 + deltaT/100; at every temperature the
// Monte Carlo phase, the correlation clusters and their sizes; the ladder stops at
// the first temperature whose largest cluster is small enough.
#include <vector>

#include "engine/MonteCarlo.h"
#include "engine/NeighbourGraph.h"
#include "engine/ProgressSink.h"

namespace pxc {

struct LadderSettings {
    double Tmin = 0.0;
    double deltaT = 0.0;
    int Q = 10;
    int MCS = 200;
    double schwelle = 0.7;
    int NTsteps = 110;  // final gauge value
    // Stop rule: the largest cluster has at most `stopAtMost` points or fewer than
    // `stopBelow` points.
    int stopAtMost = 1;
    int stopBelow = 0;
    // Memory for one temperature's spin samples before they are folded into counts.
    std::size_t historyBudget = kDefaultHistoryBudget;
    // Every pair (matrix runs) or only the graph's edges (graph runs).
    CorrelatedPairs pairs = CorrelatedPairs::All;
};

// What one temperature of the ladder found.
struct TemperatureStep {
    double T = 0.0;
    int step = 0;                   // 1, 2, 3, ... (also the gauge value)
    const std::vector<int>* labels = nullptr;  // cluster of each point, 1 ... clusters
    const std::vector<int>* sizes = nullptr;   // sizes[l] for l = 1 ... clusters
    int clusters = 0;
    int maxgrossi = 0;  // size of the largest cluster
};

class TemperatureObserver {
public:
    virtual ~TemperatureObserver() = default;
    virtual void onTemperature(const TemperatureStep& step) = 0;
};

// The ceiling of every ladder.
constexpr double kLadderCeiling = 5.0;

// How a ladder ended.
struct LadderEnd {
    double Tfinal = kLadderCeiling;  // where the stop rule fired; 5.0 when it never did
    // The sink asked to stop before a temperature: the ladder ended there, without its
    // closing gauge value, and Tfinal means nothing.
    bool stopped = false;
};

// Runs the ladder. The gauge gets 1, 2, 3, ... per temperature and NTsteps at the end.
// The sink is asked before each temperature whether to stop.
LadderEnd runTemperatureLadder(const NeighbourGraph& graph, const LadderSettings& settings,
                               ProgressSink& progress, TemperatureObserver& observer);

}  // namespace pxc
