#include "engine/TemperatureLadder.h"

#include <algorithm>
#include <future>

#include "engine/Correlation.h"
#include "engine/MonteCarlo.h"
#include "engine/random.h"
#include "engine/StartTask.h"

namespace pxc {

namespace {

// From this many points on, the next temperature's Monte Carlo phase runs on another
// thread while this temperature's clusters are found.
constexpr int kOverlapPoints = 256;

}  // namespace

LadderEnd runTemperatureLadder(const NeighbourGraph& graph, const LadderSettings& settings,
                               ProgressSink& progress, TemperatureObserver& observer) {
    MonteCarloPhase monteCarlo(graph, settings.Q, settings.MCS, settings.historyBudget, settings.pairs);
    CorrelationClusters correlation;
    SpinHistory histories[2];
    std::vector<int> labels;
    std::vector<int> sizes;
    const bool overlap = graph.NP >= kOverlapPoints;

    double Tmax = kLadderCeiling;
    auto inLadder = [&](double T) { return T <= Tmax + settings.deltaT / 100; };
    // The Monte Carlo phase of the temperature in hand (ready) and, when overlapping,
    // that of the next one (running). Each is a pure function of its temperature.
    std::future<std::uint32_t> next;
    int current = 0;
    std::uint32_t generatorState = 0;
    bool simulated = false;
    int gaugeCount = 1;
    for (double T = settings.Tmin; inLadder(T); T = T + settings.deltaT) {
        // A stop waits for a phase already started for this temperature, no longer.
        if (progress.stopRequested()) {
            LadderEnd stopped;
            stopped.stopped = true;
            return stopped;
        }
        const int step = gaugeCount;
        progress.gauge(gaugeCount);
        ++gaugeCount;
        progress.temperature(T, step);

        SpinHistory& history = histories[current];
        if (next.valid()) generatorState = next.get();
        else generatorState = monteCarlo.simulate(T, history);
        simulated = true;
        const double Tnext = T + settings.deltaT;
        if (overlap && inLadder(Tnext)) {
            SpinHistory& following = histories[1 - current];
            next = startTask([&monteCarlo, &following, Tnext] { return monteCarlo.simulate(Tnext, following); });
        }
        const int clusters = correlation.find(graph, history, settings.MCS, settings.schwelle, labels, settings.pairs);

        sizes.assign(static_cast<std::size_t>(clusters) + 1, 0);
        for (int label : labels) ++sizes[label];
        const int maxgrossi = clusters > 0 ? *std::max_element(sizes.begin() + 1, sizes.end()) : 0;

        TemperatureStep found;
        found.T = T;
        found.step = step;
        found.labels = &labels;
        found.sizes = &sizes;
        found.clusters = clusters;
        found.maxgrossi = maxgrossi;
        observer.onTemperature(found);

        if (maxgrossi <= settings.stopAtMost || maxgrossi < settings.stopBelow) {
            // This temperature is the last one: the ladder returns it. A phase already
            // started for the next temperature is waited for and dropped.
            // (Dropping the future waits for a phase running on a thread; one that
            // found no thread has not started and never runs.)
            next = std::future<std::uint32_t>();
            Tmax = T;
            break;
        }
        current = 1 - current;
    }
    // The process generator ends as after the last temperature's phase.
    if (simulated) processRandom().seed(generatorState);
    progress.gauge(settings.NTsteps);
    LadderEnd end;
    end.Tfinal = Tmax;
    return end;
}

}  // namespace pxc
