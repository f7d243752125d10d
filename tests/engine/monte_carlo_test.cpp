// The Monte Carlo phase and the temperature ladder around it.
#include <algorithm>
#include <cmath>

#include "engine/Correlation.h"
#include "engine/GenerateMatrix.h"
#include "engine/MonteCarlo.h"
#include "engine/TemperatureLadder.h"
#include "engine/random.h"
#include "engine_fixtures.h"
#include "plane_graph.h"

namespace pxc {
namespace {

NeighbourGraph graphOf(const std::vector<PlanePoint>& points, int knear) {
    return testing::planeGraph(points, knear);
}

NeighbourGraph groupedGraph(int n) {
    processRandom().seed(5);
    return graphOf(drawGroupedPoints(testMatrixGroups(n)), 5);
}

using testing::LadderLog;

TEST(LeastQualifyingCountTest, MatchesTheFloatingPointComparison) {
    struct Case {
        int MCS;
        double schwelle;
        int least;
    };
    const Case cases[] = {
        {200, 0.7, 141}, {10, 0.7, 8}, {3, 0.5, 2}, {1, 0.7, 1},
        {200, 1.0, 201}, {200, 0.0, 1}, {200, -0.1, 0}, {7, 3.0 / 7, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(leastQualifyingCount(c.MCS, c.schwelle), c.least) << c.MCS << " " << c.schwelle;
        const int least = leastQualifyingCount(c.MCS, c.schwelle);
        if (least <= c.MCS) {
            EXPECT_GT(static_cast<double>(least) / c.MCS, c.schwelle);
        }
        if (least > 0) {
            EXPECT_FALSE(static_cast<double>(least - 1) / c.MCS > c.schwelle);
        }
    }
}

TEST(MonteCarloTest, EveryTemperatureStartsFromTheSameSeed) {
    const NeighbourGraph graph = groupedGraph(30);
    MonteCarloPhase phase(graph, 10, 20);
    SpinHistory first;
    SpinHistory second;
    phase.run(0.05, first);
    processRandom().seed(999);  // whatever drew in between
    phase.run(0.05, second);
    EXPECT_EQ(first.initial, second.initial);
    EXPECT_EQ(first.codes8, second.codes8);
    EXPECT_EQ(first.samples, 19);

    // The initial spins are the first NP draws after srand(42).
    PortableRandom expected;
    expected.seed(42);
    for (int i = 0; i < graph.NP; ++i)
        EXPECT_EQ(first.initial[i], static_cast<int>(expected.next() / 32767.0 * 10));
}

TEST(MonteCarloTest, SingleSampleCountsOnlyNeighboursWithEqualInitialSpins) {
    // MCS = 1: no sweep. With a threshold below 1 exactly the neighbour pairs with
    // equal initial spins are joined.
    const NeighbourGraph graph = groupedGraph(25);
    MonteCarloPhase phase(graph, 3, 1);
    SpinHistory history;
    phase.run(0.1, history);
    EXPECT_EQ(history.samples, 0);
    UnionFind expected(graph.NP);
    for (int i = 0; i < graph.NP; ++i)
        for (int e = graph.offsets[i]; e < graph.offsets[i + 1]; ++e)
            if (history.initial[i] == history.initial[graph.neighbours[e]])
                expected.unite(i, graph.neighbours[e]);
    std::vector<int> expectedLabels, rootLabel, labels;
    const int expectedCount = Schnitt(expected, expectedLabels, rootLabel);
    CorrelationClusters clusters;
    EXPECT_EQ(clusters.find(graph, history, 1, 0.5, labels), expectedCount);
    EXPECT_EQ(labels, expectedLabels);
}

TEST(MonteCarloTest, FoldedSampleBlocksGiveTheSameClusters) {
    // A budget too small for all samples folds them into pair counts block by block
    // (also a last partial block); the ladder must find exactly the same clusters.
    const NeighbourGraph graph = groupedGraph(40);
    for (int Q : {10, 300, 70000}) {
        LadderSettings settings;
        settings.Q = Q;
        settings.MCS = 30;
        settings.schwelle = 0.1;
        settings.deltaT = 2.0;  // temperatures 0, 2, 4; no stop rule
        settings.stopAtMost = 0;
        LadderLog whole;
        NullProgressSink quiet;
        runTemperatureLadder(graph, settings, quiet, whole);
        ASSERT_EQ(whole.temperatures.size(), 3u);
        if (Q <= 300) {  // with 70000 spin values equal spins are too rare to join points
            EXPECT_LT(*std::max_element(whole.labels[0].begin(), whole.labels[0].end()), graph.NP)
                << "Q " << Q << ": some points are joined at T = 0";
        }
        for (std::size_t block : {1, 4, 7}) {
            settings.historyBudget = block * graph.NP * (Q <= 255 ? 1 : 2);
            LadderLog folded;
            runTemperatureLadder(graph, settings, quiet, folded);
            EXPECT_EQ(folded.temperatures, whole.temperatures) << "Q " << Q << " block " << block;
            EXPECT_EQ(folded.labels, whole.labels) << "Q " << Q << " block " << block;
        }
    }
}

TEST(TemperatureLadderTest, TemperaturesAccumulateUpToTheCeiling) {
    // No stop rule can fire (stopAtMost 0, stopBelow 0): the ladder runs to 5.0 + dT/100.
    const NeighbourGraph graph = groupedGraph(6);
    LadderSettings settings;
    settings.Tmin = 4.5;
    settings.deltaT = 0.1;
    settings.MCS = 2;
    settings.stopAtMost = 0;
    settings.NTsteps = 3;
    LadderLog log;
    testing::RecordingSink sink;
    EXPECT_EQ(runTemperatureLadder(graph, settings, sink, log).Tfinal, 5.0);
    std::vector<double> expected;
    for (double T = 4.5; T <= 5.0 + 0.1 / 100; T = T + 0.1) expected.push_back(T);
    EXPECT_EQ(log.temperatures, expected);
    EXPECT_EQ(sink.gauges, (std::vector<int>{1, 2, 3, 4, 5, 6, 3}));
}

}  // namespace
}  // namespace pxc
