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

// Runs the ladder and returns the temperature at which the stop rule fired, or 5.0
// when it never fired. The gauge gets 1, 2, 3, ... per temperature and NTsteps at the end.
// Throws RunStopped before a temperature when the sink asks to stop.
double runTemperatureLadder(const NeighbourGraph& graph, const LadderSettings& settings,
                            ProgressSink& progress, TemperatureObserver& observer);

}  // namespace pxc
