#include "engine/TemperatureLadder.h"

#include <algorithm>

#include "engine/Correlation.h"
#include "engine/MonteCarlo.h"

namespace pxc {

double runTemperatureLadder(const NeighbourGraph& graph, const LadderSettings& settings,
                            ProgressSink& progress, TemperatureObserver& observer) {
    MonteCarloPhase monteCarlo(graph, settings.Q, settings.MCS, settings.historyBudget);
    CorrelationClusters correlation;
    SpinHistory history;
    std::vector<int> labels;
    std::vector<int> sizes;

    double Tmax = kLadderCeiling;
    int gaugeCount = 1;
    for (double T = settings.Tmin; T <= Tmax + settings.deltaT / 100; T = T + settings.deltaT) {
        const int step = gaugeCount;
        progress.gauge(gaugeCount);
        ++gaugeCount;
        progress.temperature(T, step);

        monteCarlo.run(T, history);
        const int clusters = correlation.find(graph, history, settings.MCS, settings.schwelle, labels);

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
            // This temperature is the last one: the ladder returns it.
            Tmax = T;
            break;
        }
    }
    progress.gauge(settings.NTsteps);
    return Tmax;
}

}  // namespace pxc
