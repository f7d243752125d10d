/*
 * Climbs the temperatures, clusters the graph at each one, appends every point's label to its
 * history and hands the cluster sizes to the observer if there is one.
 */
#include "reference/reference_ladder.h"

namespace ref {

LadderResult runLadder(const NeighbourGraph& graph, const LadderSettings& settings,
                       const SizeObserver& onSizes) {
    const int NP = graph.NP;
    LadderResult result;
    result.whichcluster.assign(static_cast<size_t>(NP), {});
    int NNC = 0;
    double Tmax = 5.0;
    const double deltaT = settings.deltaT;

    for (double T = settings.Tmin; T <= Tmax + deltaT / 100; T = T + deltaT) {
        const std::vector<int> ccluster = temperatureClusters(graph, T, settings.monteCarlo);
        for (int s = 0; s < NP; ++s) {
            result.whichcluster[s].push_back(ccluster[s]);
            // NNC is kept across temperatures, so the size list never gets shorter: after a step
            // with 4 clusters, a step with 2 reports two trailing zeros.
            if (ccluster[s] > NNC) NNC = ccluster[s];
        }
        ++result.temperatures;

        std::vector<int> sizes;
        int maxgrossi = 0;
        for (int l1 = 1; l1 <= NNC; ++l1) {
            int groesse = 0;
            for (int s = 0; s < NP; ++s)
                if (ccluster[s] == l1) ++groesse;
            if (groesse > maxgrossi) maxgrossi = groesse;
            sizes.push_back(groesse);
        }
        if (onSizes) onSizes(T, sizes);

        // Lowering Tmax to the current T ends the loop, because the next T lies above T + deltaT /
        // 100.
        if (maxgrossi <= settings.stop.fewest ||
            maxgrossi < settings.stop.minsize - settings.stop.margin)
            Tmax = T;
    }
    result.Tfinal = Tmax;
    return result;
}

}  // namespace ref
