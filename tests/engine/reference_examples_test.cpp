// The reference engine against the worked examples of the clustering runs: the
// neighbour graph and its scales, the Monte Carlo counts, the stable-cluster search
// and the records of small runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/random.h"
#include "reference/experiment_fixture.h"
#include "reference/reference_engine.h"
#include "reference/reference_graph.h"
#include "reference/reference_montecarlo.h"
#include "reference/reference_stable_cluster.h"

namespace {

using ref::Matrix;
using ref::Method;
using Lines = std::vector<std::string>;

// Graph and Monte Carlo tests mostly feed a small distance matrix through buildGraph, which picks
// neighbours row by row and computes the scales last, then compare the result with hand-worked
// numbers. The record tests go through files instead: SmallRun writes a matrix and an experiment
// header, runs one of the two algorithms and reads back what it appended. TreeWalk then parses
// such records recursively, sharing one read position between the calls. The stable-cluster tests
// need neither graph nor files, since blockHistories makes up the label histories that the split
// search reads.
ref::NeighbourGraph buildGraph(const Matrix& rows, int knear) {
    ref::NeighbourGraph graph(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        // The picks work on a copy: a picked entry reads as 0 afterwards, which keeps it from
        // being chosen twice, and the caller's matrix has to stay as it was.
        std::vector<double> ab = rows[i];
        ref::pickNeighbours(graph, static_cast<int>(i), ab, knear);
    }
    // Only after the last row, because a later row can still add neighbours to an earlier point:
    // in the three-point case below, row 2 joins itself to point 0.
    ref::computeScales(graph);
    return graph;
}

TEST(ReferenceGraph, ThreePointScales) {
    // d(0,1) = 1, d(0,2) = 2, d(1,2) = 3; knear = 1: 0 picks 1, 1 picks 0, 2 picks 0.
    const ref::NeighbourGraph graph = buildGraph({{0, 1, 2}, {1, 0, 3}, {2, 3, 0}}, 1);
    // Joining works both ways, so the lists are 0:{1,2}, 1:{0}, 2:{0}: 4 entries over 3 points.
    EXPECT_DOUBLE_EQ(graph.K, 4.0 / 3.0);
    // The picked distances add up to 1 + 1 + 2 = 4, and 4 over the 4 list entries is 1. The mean
    // over the three picks would be 4/3 instead.
    EXPECT_DOUBLE_EQ(graph.durchabst, 1.0);
    const bool expected[3][3] = {{false, true, true}, {true, false, false}, {true, false, false}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(graph.edge(i, j), expected[i][j]) << i << "," << j;
}

TEST(ReferenceGraph, NearestRemainingEntry) {
    struct Case {
        const char* name;
        std::vector<double> row;
        int expected;
    };
    // The result 0 is ambiguous: it means that nothing qualified, yet it is also a valid column.
    // The surplus picks of the next test come from this.
    const Case cases[] = {
        {"zero entries never chosen", {0, 0, 3, 0}, 2},
        {"ties: the highest index wins", {0, 2, 5, 2, 2, 7}, 4},
        {"above one million never chosen", {0, 1000000.5, 2000000}, 0},
        {"one million exactly can be chosen", {0, 1000000, 2000000}, 1},
        {"nothing qualifies gives 0", {0, 0, 0}, 0},
    };
    // The limit is inclusive, so an entry equal to 1000000.0 still qualifies while 1000000.5 does
    // not.
    for (const Case& c : cases)
        EXPECT_EQ(ref::min(c.row, 1000000.0, static_cast<int>(c.row.size())), c.expected) << c.name;
}

TEST(ReferenceGraph, SurplusPicksJoinPointZero) {
    // Every row has one non-zero entry, knear = 2: the second pick returns 0 with
    // ab[0] = 0 (the diagonal, or column 0 already picked), adds 0 to the sum, joins
    // the point to point 0 and stores distance 0, overwriting an earlier entry.
    const ref::NeighbourGraph graph = buildGraph({{0, 5, 0}, {5, 0, 0}, {0, 6, 0}}, 2);
    EXPECT_TRUE(graph.edge(0, 0));
    // Row 2 first picks column 1 at distance 6; its second pick finds nothing left and falls back
    // to point 0, in both directions.
    EXPECT_TRUE(graph.edge(2, 0) && graph.edge(0, 2));
    EXPECT_DOUBLE_EQ(graph.abstaend[2].at(0), 0.0);
    EXPECT_DOUBLE_EQ(graph.abstaend[0].at(1), 0.0);  // row 1's surplus pick overwrote 5
    EXPECT_DOUBLE_EQ(graph.neighbourDistanceSum, 5 + 0 + 5 + 0 + 6 + 0);
    // The lists are 0:{0,1,2}, 1:{0,2}, 2:{0,1}, which makes 7 entries for 3 points. Point 0
    // counts as its own neighbour once.
    EXPECT_DOUBLE_EQ(graph.K, 7.0 / 3.0);
    // At distance 0 the exponential factor is 1, so what remains of the coupling is 1/K.
    EXPECT_DOUBLE_EQ(ref::coupling(graph, 2, 0), 1 / graph.K);
}

TEST(ReferenceGraph, NonSymmetricRowsKeepTheLastPickedDistance) {
    // Row 0 picks 1 at 2.0, row 1 picks 0 at 7.0 (processed later).
    const ref::NeighbourGraph graph = buildGraph({{0, 2, 9}, {7, 0, 8}, {9, 8, 0}}, 1);
    // Storing a pick writes both directions, so row 1's 7 replaces the 2 that row 0 had left in
    // abstaend[0] as well.
    EXPECT_DOUBLE_EQ(graph.abstaend[0].at(1), 7.0);
    EXPECT_DOUBLE_EQ(graph.abstaend[1].at(0), 7.0);
    EXPECT_TRUE(graph.edge(0, 1) && graph.edge(1, 0));
}

TEST(ReferenceGraph, CouplingAtTheMeanDistance) {
    // The scales are set by hand and computeScales is not called, so the expected value depends on
    // the coupling formula alone.
    ref::NeighbourGraph graph(2);
    graph.K = 6;
    graph.durchabst = 2.5;
    graph.abstaend[0][1] = 2.5;
    const double J = ref::coupling(graph, 0, 1);
    // At the mean distance the exponent is -1/2, so J = exp(-0.5) / 6 = 0.606531 / 6 = 0.101088.
    EXPECT_NEAR(J, 0.101088, 1e-6);
    // The bond probability at temperature 0.05: J / 0.05 = 2.02176, and 1 - exp(-2.02176) =
    // 0.86758.
    EXPECT_NEAR(1 - std::exp(-J / 0.05), 0.86758, 1e-5);
}

TEST(ReferenceMonteCarlo, OneSampleHoldsOnlyTheInitialMarks) {
    const Matrix rows = {{0, 1, 2, 9}, {1, 0, 3, 9}, {2, 3, 0, 1}, {9, 9, 1, 0}};
    const ref::NeighbourGraph graph = buildGraph(rows, 2);
    pxc::PortableRandom draws;
    draws.seed(42);
    std::vector<int> spins;
    // Repeats the engine's initial spins, so it must take one draw per point in index order from
    // the same seed. The cast truncates: a draw of 16383 gives spin 0, 16384 gives spin 1.
    for (int i = 0; i < 4; ++i) spins.push_back(static_cast<int>(draws.next() / 32767.0 * 2));

    const std::vector<int> cold = ref::monteCarloCounts(graph, 0.1, {2, 1, 0.5});
    const std::vector<int> hot = ref::monteCarloCounts(graph, 3.0, {2, 1, 0.5});
    EXPECT_EQ(cold, hot);  // every temperature starts from the same seed
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            if (i == j) continue;
            // With a single sample no sweep has changed a spin yet, so a pair is counted once
            // exactly when it is joined in the graph and starts with equal spins.
            const int expected = graph.edge(i, j) && spins[i] == spins[j] ? 1 : 0;
            EXPECT_EQ(cold[i * 4 + j], expected) << i << "," << j;
        }
}

TEST(ReferenceMonteCarlo, CountsAreSymmetricAndTheDiagonalGrowsByTwoPerSweep) {
    const Matrix rows = {
        {0, 1, 2, 9, 4}, {1, 0, 3, 9, 2}, {2, 3, 0, 1, 5}, {9, 9, 1, 0, 3}, {4, 2, 5, 3, 0}};
    const ref::NeighbourGraph graph = buildGraph(rows, 2);
    const int MCS = 7;
    const std::vector<int> counts = ref::monteCarloCounts(graph, 0.05, {3, MCS, 0.5});
    for (int i = 0; i < 5; ++i) {
        // The initial sample adds nothing to the diagonal, so 7 samples give 2 * 6 = 12.
        EXPECT_EQ(counts[i * 5 + i], 2 * (MCS - 1)) << i;
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(counts[i * 5 + j], counts[j * 5 + i]);
            // The bound of one count per sample holds off the diagonal only; the diagonal's 12 is
            // already above MCS = 7.
            if (i != j) {
                EXPECT_LE(counts[i * 5 + j], MCS);
            }
        }
    }
}

// A small run on a matrix file; returns the records appended after the 16 input lines.
struct SmallRun {
    ref::ScratchDir dir;
    Lines run(const Matrix& rows, const pxc::ClusteringParams& params, Method method) {
        const std::string matrix = dir.file("matrix.txt");
        ref::writeMatrix(matrix, rows);
        return runOn(matrix, params, method);
    }
    // Takes a path rather than a matrix, so that a test can also pass an empty file or one that
    // does not exist.
    Lines runOn(const std::string& matrix, const pxc::ClusteringParams& params, Method method) {
        const std::string experiment = dir.file("experiment.txt");
        // The header has to be there before the algorithm appends to it. One SmallRun reuses the
        // same experiment file, so records left from an earlier run would spoil the comparison.
        ref::writeExperimentHeader(experiment, params, matrix, method);
        if (method == Method::Superparamagnetic)
            ref::ClusteringAlgorithm(params, matrix, experiment);
        else
            ref::SequentalClusteringAlgorithm(params, matrix, experiment);
        return ref::readRecords(experiment);
    }
};

const Matrix kFourPoints = {{0, 3, 5, 19}, {3, 0, 1, 20}, {5, 1, 0, 21}, {19, 20, 21, 0}};

TEST(ReferenceRecords, KnownRecordsOfFourPoints) {
    struct Case {
        const char* name;
        std::function<void(pxc::ClusteringParams&)> edit;
        Lines superparamagnetic;
        Lines sequential;  // empty: not checked
    };
    const Case cases[] = {
        {"the run stops at the second temperature",
         [](pxc::ClusteringParams& p) {
             // The temperature step is (1.1 - 0.1) / 10 = 0.1. At 0.1 the clusters have sizes 3
             // and 1, at 0.2 the points are alone, so the third point's history reads "1 3 ". The
             // blank at the end belongs to the record.
             p.knear = 2;
             p.mins = 2;
             p.Q = 9;
             p.MCS = 18;
             p.Tmin = 0.1;
             p.Tmax = 1.1;
             p.NTsteps = 10;
         },
         {"0.1 3", "0.1 1", "0.2 1", "0.2 1", "0.2 1", "0.2 1", "[Results 2]", "1 1 ", "1 2 ",
          "1 3 ", "2 4 "},
         {}},
        // No temperature: no size lines, empty histories; the root is a leaf even
        // with the least stability length.
        {"Tmin above the ceiling",
         [](pxc::ClusteringParams& p) {
             p.Tmin = 5.2;
             p.Tmax = 6.2;
             p.NTsteps = 10;
             p.stabmin = 1;
         },
         {"[Results 2]", "", "", "", ""},
         {"0: Size=4, T_ferro=0", "1, 2, 3, 4, "}},
        // Every point alone at the first temperature, where both ladders stop; the
        // root is a leaf without ", s_T=".
        {"schwelle 1",
         [](pxc::ClusteringParams& p) {
             p.schwelle = 1;
             p.MCS = 20;
             p.stabmin = 1;
         },
         {"0 1", "0 1", "0 1", "0 1", "[Results 2]", "1 ", "2 ", "3 ", "4 "},
         {"0: Size=4, T_ferro=0", "1, 2, 3, 4, "}},
    };
    SmallRun run;
    for (const Case& c : cases) {
        // Fresh defaults for each case, so that one case's edits do not carry over to the next.
        pxc::ClusteringParams params;
        c.edit(params);
        EXPECT_EQ(run.run(kFourPoints, params, Method::Superparamagnetic), c.superparamagnetic)
            << c.name;
        if (!c.sequential.empty()) {
            EXPECT_EQ(run.run(kFourPoints, params, Method::Sequential), c.sequential) << c.name;
        }
    }
}

TEST(ReferenceRecords, ZeroPoints) {
    const pxc::ClusteringParams params;
    SmallRun run;
    const std::string empty = run.dir.file("empty.txt");
    // Opening and closing the stream creates a file of no bytes; missing.txt is deliberately never
    // created.
    std::ofstream(empty).close();
    for (const std::string& matrix : {empty, run.dir.file("missing.txt")}) {
        EXPECT_EQ(run.runOn(matrix, params, Method::Superparamagnetic), Lines{"[Results 2]"});
        // Even without points the tree has its root: a leaf of size 0 followed by an empty point
        // line.
        EXPECT_EQ(run.runOn(matrix, params, Method::Sequential),
                  (Lines{"0: Size=0, T_ferro=0", ""}));
    }
}

// Walks the tree records in pre-order from the node `number`: checks the node
// numbering, the record forms of inner nodes and leaves, and that the children's
// sizes add up; collects the leaves' points. Returns the node's size.
struct TreeWalk {
    explicit TreeWalk(const Lines& records) : lines(records) {}

    // A reference, not a copy: the records must outlive the walk, so a temporary must not be
    // passed to the constructor.
    const Lines& lines;
    size_t next = 0;
    std::vector<int> points;
    // Numbers grow tenfold per level and 10 * 222222222 + 2 no longer fits 32 bits, hence the
    // 64-bit type.
    std::int64_t largestNode = 0;

    int node(std::int64_t number) {
        if (next >= lines.size()) {
            // A non-fatal failure and a plain return, because the ASSERT macros work only in
            // functions returning void.
            ADD_FAILURE() << "record of node " << number << " missing";
            return 0;
        }
        const std::string& record = lines[next++];
        const std::string prefix = std::to_string(number) + ": Size=";
        EXPECT_EQ(record.rfind(prefix, 0), 0u) << "expected node " << number << ": " << record;
        largestNode = std::max(largestNode, number);
        const int size = std::atoi(record.c_str() + prefix.size());
        if (record.find(", T_cl=") != std::string::npos) {
            EXPECT_LE(number, 99999999) << "nine-digit nodes are leaves";
            // The two calls are separate statements because both advance `next`: the first child's
            // whole subtree comes before the second child, and the operands of one sum could be
            // evaluated in either order.
            const int first = node(10 * number + 1);
            const int second = node(10 * number + 2);
            EXPECT_EQ(first + second, size) << "children of node " << number;
            return size;
        }
        // First children have odd numbers (10n + 1) and carry s_T as leaves; second children and
        // the root 0 are even and do not.
        EXPECT_EQ(record.find(", s_T=") != std::string::npos, number % 2 == 1) << record;
        EXPECT_LT(next, lines.size()) << "point line of node " << number << " missing";
        // The expectation above does not stop the function, so this return keeps the next read
        // within the records.
        if (next >= lines.size()) return size;
        std::istringstream list(lines[next++]);
        int count = 0;
        int previous = 0;
        for (std::string entry; std::getline(list, entry, ',');) {
            // "1, 2, " splits into "1", " 2" and " ". std::stoi skips a leading blank but throws
            // on a blank alone.
            if (entry == " ") continue;  // the blank after the last comma
            const int point = std::stoi(entry);
            // Starting from 0, the strict comparison also rules out point numbers below 1 and
            // repeats within a leaf.
            EXPECT_GT(point, previous) << "points of node " << number << " ascend";
            previous = point;
            points.push_back(point);
            ++count;
        }
        EXPECT_EQ(count, size) << "points of node " << number;
        return size;
    }
};

TEST(ReferenceRecords, SequentialTreeOfNineLevels) {
    pxc::ClusteringParams params;
    params.knear = 8;
    params.mins = 3;
    params.stabmin = 2;
    params.MCS = 40;
    params.schwelle = 0.5;
    params.Tmax = 0.3;
    params.NTsteps = 20;
    SmallRun run;
    const Matrix rows = ref::chainOfGroups();
    const Lines records = run.run(rows, params, Method::Sequential);

    TreeWalk walk(records);
    EXPECT_EQ(walk.node(0), static_cast<int>(rows.size()));
    EXPECT_EQ(walk.next, records.size()) << "records after the tree";
    // Guards the test itself: without a node this deep, the rule that nine-digit nodes are leaves
    // would go unexercised.
    EXPECT_GT(walk.largestNode, 99999999) << "the tree should reach nine-digit nodes";
    std::sort(walk.points.begin(), walk.points.end());
    std::vector<int> all(rows.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i) + 1;
    // Comparing the sorted points with 1..n finds both a point missing from the leaves and one
    // that lies in two of them.
    EXPECT_EQ(walk.points, all) << "the leaves partition the points";
}

// Label histories in which the points form consecutive blocks of the given sizes at
// every step: sizes {11, 9} gives points 0-10 label 1 and points 11-19 label 2.
std::vector<std::vector<int>> blockHistories(const std::vector<std::vector<int>>& steps) {
    std::vector<std::vector<int>> whichcluster;
    for (const std::vector<int>& blocks : steps) {
        int point = 0;
        for (size_t b = 0; b < blocks.size(); ++b)
            for (int k = 0; k < blocks[b]; ++k, ++point) {
                // Points come up in index order, so at most one history is missing at a time. The
                // steps of a case must have equal totals, or the histories would differ in length.
                if (whichcluster.size() <= static_cast<size_t>(point)) whichcluster.emplace_back();
                whichcluster[point].push_back(static_cast<int>(b) + 1);
            }
    }
    return whichcluster;
}

TEST(ReferenceStableCluster, Table) {
    struct Case {
        const char* name;
        // Percent, and the cases fit a limit cut to a whole number that the change must stay
        // below: 5 % of 100 is 5, so +4 extends and +5 breaks; 5 % of 21 is cut to 1, so even -1
        // breaks. The change is taken from one step to the next: 100, 103, 106 is a single run.
        double toleranz;
        int mins;
        int stabmin;
        std::vector<std::vector<int>> steps;  // block sizes per step
        bool nostruc;
        int stableSize;  // when split
        int runSteps;    // T_cl / deltaT when split
        // Counted from 1, with 0 when no step has a cluster above 95 %.
        int ferroStep;
    };
    // clang-format off
    const Case cases[] = {
        {"toleranz 10: 11 points keep exactly 11", 10, 5, 3, {{11, 9}, {11, 9}, {11, 9}},
         false, 11, 3, 0},
        {"toleranz 10: 11 -> 12 breaks the run", 10, 5, 3, {{11, 9}, {12, 8}, {12, 8}},
         true, 0, 0, 0},
        {"toleranz 5: 100 -> 104 extends", 5, 5, 2, {{100, 100}, {104, 96}}, false, 100, 2, 0},
        {"toleranz 5: 100 -> 105 breaks", 5, 5, 2, {{100, 100}, {105, 95}}, true, 0, 0, 0},
        {"toleranz 5: 21 points must keep their size", 5, 5, 2, {{21, 19}, {20, 20}},
         true, 0, 0, 0},
        {"toleranz 0: 100 -> 101 breaks", 0, 5, 2, {{100, 100}, {101, 99}}, true, 0, 0, 0},
        {"toleranz 0: 100 kept exactly", 0, 5, 2, {{100, 100}, {100, 100}}, false, 100, 2, 0},
        {"stable cluster taken at the first step of its run", 5, 5, 3,
         {{100, 100}, {103, 97}, {106, 94}}, false, 100, 3, 0},
        {"a cluster of 90 % or more is never split off", 5, 2, 2, {{18, 2}, {18, 2}},
         true, 0, 0, 0},
        {"the cluster must exceed mins", 5, 11, 2, {{11, 9}, {11, 9}}, true, 0, 0, 0},
        {"stabmin 1 without any run of two steps", 5, 1, 1, {{11, 9}, {12, 8}}, true, 0, 0, 0},
        {"the last step above 95 % is T_ferro", 5, 5, 3, {{20}, {20}, {11, 9}, {20}},
         true, 0, 0, 4},
    };
    // clang-format on
    const double deltaT = 0.25;
    for (const Case& c : cases) {
        const std::vector<std::vector<int>> whichcluster = blockHistories(c.steps);
        std::vector<int> numbers;
        // The search is given point numbers from 1, while the histories are indexed from 0.
        for (size_t i = 0; i < whichcluster.size(); ++i) numbers.push_back(static_cast<int>(i) + 1);
        const ref::StableSplit split =
            ref::biggest(static_cast<int>(c.steps.size()), numbers, whichcluster,
                         {c.mins, c.stabmin, deltaT, c.toleranz});
        EXPECT_EQ(split.nostruc, c.nostruc) << c.name;
        // Checked before leaves are skipped, since T_ferro is set for them too: step 4 gives 4 *
        // 0.25 = 1.
        EXPECT_DOUBLE_EQ(split.stablesize[1], c.ferroStep * deltaT) << c.name;
        // Skips on either flag: if the two disagree, the failure is already reported and there is
        // no split to compare.
        if (c.nostruc || split.nostruc) continue;
        EXPECT_DOUBLE_EQ(split.stablesize[0], c.stableSize) << c.name;
        EXPECT_DOUBLE_EQ(split.stablesize[2], c.runSteps * deltaT) << c.name;
        // Fatal, because front() on an empty vector would be undefined.
        ASSERT_EQ(split.stableNumbers.size(), static_cast<size_t>(c.stableSize)) << c.name;
        EXPECT_EQ(split.stableNumbers.front(), 1) << c.name;
        EXPECT_EQ(split.stableNumbers.size() + split.restNumbers.size(), numbers.size());
    }
}

TEST(ReferenceStableCluster, NoStepsMakeALeaf) {
    // Five points with empty histories: the search must return before it reads a label. With mins
    // and stabmin at 1, the missing steps are what makes the leaf.
    const std::vector<std::vector<int>> none(5);
    for (int stepnumber : {0, -3}) {
        const ref::StableSplit split =
            ref::biggest(stepnumber, {1, 2, 3, 4, 5}, none, {1, 1, 0.1, 5});
        EXPECT_TRUE(split.nostruc);
        EXPECT_EQ(split.stablesize[1], 0.0);
    }
}

}  // namespace
