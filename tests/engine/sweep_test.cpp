// A Swendsen-Wang sweep must make the draws of the literal method in its order: one
// draw per equal-spin edge (row-major), then one per cluster in the order of the
// clusters' lowest points. The sweep on one thread is checked against that literal
// sweep, and the sweep shared by two threads against the one on one thread: the same
// bonds, the same spins and the same generator state after every sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Components.h"
#include "engine/GenerateMatrix.h"
#include "engine/MonteCarlo.h"
#include "engine/Sweep.h"
#include "engine/SweepPair.h"
#include "engine/random.h"
#include "plane_graph.h"

namespace pxc {
namespace {

using Bond = SwendsenWangSweep::Bond;

bool sameBonds(const std::vector<Bond>& a, const std::vector<Bond>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Bond& x, const Bond& y) {
               return x.from == y.from && x.to == y.to;
           });
}

// The sweep as first written: one draw after another.
struct LiteralSweep {
    const NeighbourGraph& graph;
    int Q;
    double T;
    std::vector<int> spins;
    std::vector<Bond> bonds;

    void run(PortableRandom& random) {
        const int NP = graph.NP;
        bonds.clear();
        UnionFind sets(NP);
        for (int i = 0; i < NP; ++i) {
            for (int e = graph.offsets[i]; e < graph.offsets[i + 1]; ++e) {
                const int j = graph.neighbours[e];
                if (j <= i || spins[i] != spins[j]) continue;
                const double p = 1 - std::exp(-graph.coupling(graph.distances[e]) / T);
                if (!(random.next() / 32767.0 > p)) {
                    bonds.push_back({i, j});
                    sets.unite(i, j);
                }
            }
        }
        std::vector<int> clusterSpin(static_cast<std::size_t>(NP), -1);
        for (int s = 0; s < NP; ++s) {
            const int root = sets.find(s);
            if (clusterSpin[root] < 0) clusterSpin[root] = static_cast<int>(random.next() / 32767.0 * Q);
            spins[s] = clusterSpin[root];
        }
    }
};

struct GraphCase {
    const char* name;
    NeighbourGraph graph;
};

// Graphs whose halves are joined by few edges (points of a group numbered together)
// and by very many (the same points in random order), and graphs too small to split.
std::vector<GraphCase> graphs() {
    std::vector<GraphCase> cases;
    processRandom().seed(17);
    std::vector<PlanePoint> points = drawGroupedPoints(testMatrixGroups(300));
    cases.push_back({"groups numbered together", testing::planeGraph(points, 5)});
    PortableRandom shuffle;
    shuffle.seed(3);
    for (std::size_t i = points.size() - 1; i > 0; --i)
        std::swap(points[i], points[static_cast<std::size_t>(shuffle.next()) % (i + 1)]);
    cases.push_back({"points in random order", testing::planeGraph(points, 8)});
    points.resize(3);
    cases.push_back({"three points", testing::planeGraph(points, 2)});
    points.resize(1);
    cases.push_back({"one point", testing::planeGraph(points, 1)});
    return cases;
}

// From frozen (every equal-spin bond kept) to hot (almost none).
const double kTemperatures[] = {0.0, 0.02, 0.05, 0.1, 1.0};

std::vector<int> initialSpins(int NP, int Q, PortableRandom& random) {
    std::vector<int> spins(static_cast<std::size_t>(NP));
    for (int& s : spins) s = static_cast<int>(random.next() / 32767.0 * Q);
    return spins;
}

TEST(SweepTest, OneThreadMakesTheDrawsOfTheLiteralSweep) {
    for (const GraphCase& c : graphs()) {
        for (int Q : {10, 3}) {
            SwendsenWangSweep sweep(c.graph, Q);
            for (double T : kTemperatures) {
                PortableRandom random;
                random.seed(42);
                LiteralSweep literal{c.graph, Q, T, initialSpins(c.graph.NP, Q, random), {}};
                PortableRandom literalRandom = random;
                sweep.spins() = literal.spins;
                sweep.setTemperature(T);
                for (int k = 0; k < 12; ++k) {
                    const std::size_t bonds = sweep.run(random);
                    literal.run(literalRandom);
                    const std::vector<Bond> found(sweep.bondScratch(), sweep.bondScratch() + bonds);
                    ASSERT_TRUE(sameBonds(found, literal.bonds)) << c.name << " Q " << Q << " T " << T << " sweep " << k;
                    ASSERT_EQ(sweep.spins(), literal.spins) << c.name << " Q " << Q << " T " << T << " sweep " << k;
                    ASSERT_EQ(random.state(), literalRandom.state()) << c.name << " T " << T << " sweep " << k;
                }
            }
        }
    }
}

TEST(SweepTest, TwoThreadsGiveTheBondsSpinsAndStateOfOne) {
    for (const GraphCase& c : graphs()) {
        SwendsenWangSweep alone(c.graph, 10);
        SwendsenWangSweep shared(c.graph, 10);
        SweepPair pair(shared);
        for (double T : kTemperatures) {
            PortableRandom random;
            random.seed(42);
            alone.spins() = initialSpins(c.graph.NP, 10, random);
            shared.spins() = alone.spins();
            PortableRandom sharedRandom = random;
            alone.setTemperature(T);
            shared.setTemperature(T);
            for (int k = 0; k < 20; ++k) {
                const std::size_t bonds = alone.run(random);
                pair.run(sharedRandom);
                const std::vector<Bond> found(alone.bondScratch(), alone.bondScratch() + bonds);
                ASSERT_TRUE(sameBonds(pair.lastBonds(), found)) << c.name << " T " << T << " sweep " << k;
                ASSERT_EQ(shared.spins(), alone.spins()) << c.name << " T " << T << " sweep " << k;
                ASSERT_EQ(sharedRandom.state(), random.state()) << c.name << " T " << T << " sweep " << k;
            }
            pair.pause();  // the helper sleeps between temperatures, and wakes again
        }
    }
}

TEST(SweepTest, SharedSweepsGiveTheSameMonteCarloPhase) {
    processRandom().seed(8);
    const NeighbourGraph graph = testing::planeGraph(drawGroupedPoints(testMatrixGroups(200)), 5);
    MonteCarloPhase alone(graph, 10, 40);
    MonteCarloPhase shared(graph, 10, 40);
    shared.shareSweeps();
    for (double T : {0.01, 0.05}) {
        SpinHistory one;
        SpinHistory two;
        const std::uint32_t stateOne = alone.simulate(T, one);
        EXPECT_EQ(shared.simulate(T, two), stateOne) << "T " << T;
        EXPECT_EQ(two.initial, one.initial) << "T " << T;
        EXPECT_EQ(two.codes8, one.codes8) << "T " << T;
    }
}

}  // namespace
}  // namespace pxc
