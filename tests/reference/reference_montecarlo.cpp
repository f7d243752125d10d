/*
 * Runs Swendsen-Wang sweeps on the neighbour graph and turns the counts of equal spins into
 * clusters. Each sweep keeps bonds between equal spins by chance, labels the bonded components and
 * draws one new spin per component. The pairs that agree often enough are then linked and
 * labelled. The result depends on the order of the random draws, so moving a draw or its condition
 * changes the clusters.
 */
#include "reference/reference_montecarlo.h"

#include <cmath>

#include "engine/random.h"

namespace ref {

namespace {

int drawSpin(int Q) {
    const int r = pxc::processRandom().next();
    // With Q = 10 a draw of 16384 gives 5 and one of 32767 gives 10, so the top value is Q, not Q
    // - 1.
    return static_cast<int>(r / 32767.0 * Q);
}

size_t at(int i, int j, int NP) { return static_cast<size_t>(i) * NP + j; }

}  // namespace

std::vector<int> monteCarloCounts(const NeighbourGraph& graph, double T,
                                  const MonteCarloSettings& settings) {
    const int NP = graph.NP;
    // Seeding again for each call makes the counts independent of the temperatures computed
    // before.
    pxc::processRandom().seed(42);
    std::vector<int> counts(static_cast<size_t>(NP) * NP, 0);

    std::vector<int> Config;
    for (int i = 0; i < NP; ++i) Config.push_back(drawSpin(settings.Q));

    // The start configuration counts only pairs on an edge, whereas the sweeps below count all
    // pairs.
    for (int i = 0; i < NP; ++i)
        for (int j = i; j < NP; ++j)
            if (graph.edge(i, j) && Config[i] == Config[j]) {
                counts[at(i, j, NP)] = 1;
                counts[at(j, i, NP)] = 1;
            }

    for (int k = 1; k <= settings.MCS - 1; ++k) {
        std::vector<int> spins = Config;
        std::vector<unsigned char> bonds = graph.vicini;

        for (int i = 0; i < NP - 1; ++i) {
            for (int j = i + 1; j < NP; ++j) {
                if (bonds[at(i, j, NP)] && spins[i] == spins[j]) {
                    const double z = pxc::processRandom().next() / 32767.0;
                    const double J = coupling(graph, i, j);
                    const double p = 1 - std::exp(-J / T);
                    // A bond survives with probability p: J / T = 0.7 gives about 0.5, and a
                    // higher T gives less.
                    if (z > p) {
                        bonds[at(i, j, NP)] = 0;
                        bonds[at(j, i, NP)] = 0;
                    }
                }
                if (bonds[at(i, j, NP)] && spins[i] != spins[j]) {
                    bonds[at(i, j, NP)] = 0;
                    bonds[at(j, i, NP)] = 0;
                }
            }
        }
        for (int i = 0; i < NP; ++i) bonds[at(i, i, NP)] = 1;

        const std::vector<int> cluster = labelComponents(bonds, NP);
        int NC = 0;
        for (int c : cluster)
            if (c > NC) NC = c;

        std::vector<int> cluspi(static_cast<size_t>(NC) + 1, 0);
        for (int c = 1; c <= NC; ++c) cluspi[c] = drawSpin(settings.Q);

        spins.clear();
        for (int s = 0; s < NP; ++s) spins.push_back(cluspi[cluster[s]]);

        for (int i = 0; i < NP; ++i)
            for (int j = i; j < NP; ++j)
                if (spins[i] == spins[j]) {
                    counts[at(i, j, NP)] += 1;
                    counts[at(j, i, NP)] += 1;
                }
        Config = spins;
    }
    return counts;
}

std::vector<int> temperatureClusters(const NeighbourGraph& graph, double T,
                                     const MonteCarloSettings& settings) {
    const int NP = graph.NP;
    std::vector<int> Corr = monteCarloCounts(graph, T, settings);

    for (int i = 0; i < NP; ++i)
        for (int j = i; j < NP; ++j) {
            // The comparison is strict: with MCS = 200 and schwelle = 0.7 a count of 140 does not
            // join the pair, 141 does.
            const int joined =
                static_cast<double>(Corr[at(i, j, NP)]) / settings.MCS > settings.schwelle ? 1 : 0;
            Corr[at(i, j, NP)] = joined;
            Corr[at(j, i, NP)] = joined;
        }
    // labelComponents needs the diagonal, whatever the points' own counts gave.
    for (int i = 0; i < NP; ++i) Corr[at(i, i, NP)] = 1;

    return labelComponents(Corr, NP);
}

}  // namespace ref
