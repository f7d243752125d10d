// The run on a neighbour graph: the graph and its scales K and durchabst against those
// the matrix path builds from the same points, the clusters of edge correlations on
// hand-built spin samples, and the folded counts of a long phase kept per edge.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/Correlation.h"
#include "engine/MonteCarlo.h"
#include "engine/NearestNeighbours.h"
#include "gaussian_table.h"
#include "engine/NeighbourGraph.h"
#include "engine/NeighbourGraphFile.h"
#include "engine/clustering.h"
#include "engine/sequential_cl.h"
#include "engine_fixtures.h"
#include "support/file_bytes.h"

namespace pxc {
namespace {

FeatureTable gaussianTable(int items, int features, unsigned seed) {
    return testing::gaussianTable(items, features, seed, 5.0);
}

TEST(GraphRun, GraphAndScalesAreThoseOfTheMatrixPath) {
    // Gaussian points: no two distances equal and none zero, so both picking rules agree.
    for (int knear : {1, 5, 8}) {
        const FeatureTable table = gaussianTable(300, 4, 11);
        const DistanceRows rows(table, DistanceMetric::Euclidean);
        const NeighbourGraph fromMatrix = buildNeighbourGraph(
            table.items, knear, 1, [&](int q, std::vector<double>& ab) { rows.row(q, ab); });
        NeighbourSearchSettings search;
        search.k = 8;
        const NeighbourGraph fromLists = graphFromNeighbourLists(exactNeighbours(rows, search), knear);
        EXPECT_EQ(fromLists.offsets, fromMatrix.offsets) << "knear " << knear;
        EXPECT_EQ(fromLists.neighbours, fromMatrix.neighbours) << "knear " << knear;
        EXPECT_EQ(fromLists.distances, fromMatrix.distances) << "knear " << knear;
        EXPECT_EQ(fromLists.trueEntries, fromMatrix.trueEntries);
        EXPECT_EQ(fromLists.K, fromMatrix.K);
        EXPECT_EQ(fromLists.durchabst, fromMatrix.durchabst);
    }
}

// Points 0-1-2 and 3-4-5 joined in chains; point 5 follows points 0-2 in every sample
// but is no neighbour of theirs.
struct HandBuilt {
    NeighbourGraph graph;
    SpinHistory history;
};

HandBuilt handBuilt() {
    HandBuilt built;
    NeighbourGraph& g = built.graph;
    g.NP = 6;
    g.offsets = {0, 1, 3, 4, 5, 7, 8};
    g.neighbours = {1, 0, 2, 1, 4, 3, 5, 4};
    g.distances.assign(g.neighbours.size(), 1.0);
    SpinHistory& h = built.history;
    h.NP = 6;
    h.samples = 4;
    h.blockLength = 4;
    h.codeBytes = 1;
    h.initial = {0, 0, 0, 1, 0, 0};
    h.codes8 = {
        1, 1, 1, 1,  // point 0
        1, 1, 1, 1,  // point 1
        1, 1, 2, 2,  // point 2: agrees with 1 in 2 samples, plus the equal initial spins
        3, 3, 3, 3,  // point 3
        3, 3, 4, 4,  // point 4: agrees with 3 in 2 samples, initial spins differ
        1, 1, 1, 1,  // point 5
    };
    return built;
}

TEST(GraphRun, EdgeCorrelationsJoinOnlyAlongTheGraph) {
    HandBuilt built = handBuilt();
    CorrelationClusters clusters;
    std::vector<int> labels;
    // MCS 5: a pair needs 3 equal counts (3 / 5 > 0.5).
    EXPECT_EQ(clusters.find(built.graph, built.history, 5, 0.5, labels, CorrelatedPairs::Edges), 4);
    EXPECT_EQ(labels, (std::vector<int>{1, 1, 1, 2, 3, 4}));
    // Every pair: point 5 joins points 0-2.
    EXPECT_EQ(clusters.find(built.graph, built.history, 5, 0.5, labels, CorrelatedPairs::All), 3);
    EXPECT_EQ(labels, (std::vector<int>{1, 1, 1, 2, 3, 1}));
    // A higher threshold parts points 1 and 2.
    EXPECT_EQ(clusters.find(built.graph, built.history, 5, 0.7, labels, CorrelatedPairs::Edges), 5);
    EXPECT_EQ(labels, (std::vector<int>{1, 1, 2, 3, 4, 5}));
}

TEST(GraphRun, FoldedCountsPerEdgeGiveTheSameClusters) {
    const FeatureTable table = gaussianTable(400, 3, 12);
    const DistanceRows rows(table, DistanceMetric::Euclidean);
    NeighbourSearchSettings search;
    search.k = 6;
    const NeighbourGraph graph = graphFromNeighbourLists(exactNeighbours(rows, search), 6);
    const int MCS = 60;
    for (double T : {0.02, 0.08, 0.2}) {
        SpinHistory whole;
        SpinHistory folded;
        MonteCarloPhase(graph, 10, MCS, kDefaultHistoryBudget, CorrelatedPairs::Edges).simulate(T, whole);
        // Room for 7 samples: the phase folds its blocks into per-edge counts.
        MonteCarloPhase(graph, 10, MCS, 7 * 400, CorrelatedPairs::Edges).simulate(T, folded);
        ASSERT_FALSE(whole.folded());
        ASSERT_TRUE(folded.folded());
        EXPECT_EQ(folded.pairCounts.size(), graph.neighbours.size());
        CorrelationClusters clusters;
        std::vector<int> wholeLabels, foldedLabels;
        const int wholeCount = clusters.find(graph, whole, MCS, 0.5, wholeLabels, CorrelatedPairs::Edges);
        const int foldedCount = clusters.find(graph, folded, MCS, 0.5, foldedLabels, CorrelatedPairs::Edges);
        EXPECT_EQ(foldedCount, wholeCount) << "T = " << T;
        EXPECT_EQ(foldedLabels, wholeLabels) << "T = " << T;
    }
}

TEST(GraphRun, ARunOnAGraphFileWritesTheRecordsOfItsGraph) {
    testing::ScratchDir dir;
    const FeatureTable table = gaussianTable(90, 3, 13);
    const DistanceRows rows(table, DistanceMetric::Euclidean);
    NeighbourSearchSettings search;
    search.k = 6;
    const NeighbourLists lists = exactNeighbours(rows, search);
    GraphFileHeader header;
    header.points = lists.points;
    header.k = lists.k;
    std::string text = graphFileHeaderText(header);
    for (int p = 0; p < lists.points; ++p) appendGraphLine(text, lists, p);
    const std::string graphPath = dir.file("graph.txt");
    testing::writeFile(graphPath, text);

    ClusteringParams params;
    params.knear = 4;
    const std::string fromFile = dir.file("file.txt");
    const std::string fromGraph = dir.file("graph_run.txt");
    testing::writeFile(fromFile, "");
    testing::writeFile(fromGraph, "");
    NullProgressSink progress;
    ASSERT_EQ(ClusteringAlgorithm(params, graphPath, fromFile, progress), RunStatus::Completed);
    ASSERT_EQ(ClusteringAlgorithmOnGraph(params, graphFromNeighbourLists(lists, 4), fromGraph, progress),
              RunStatus::Completed);
    const std::string records = testing::readFile(fromFile);
    EXPECT_NE(records.find("[Results 2]\n"), std::string::npos);
    EXPECT_EQ(records, testing::readFile(fromGraph));

    // More neighbours than the file holds, and a sequential run, are refused.
    testing::RecordingSink recording;
    params.knear = 7;
    EXPECT_EQ(ClusteringAlgorithm(params, graphPath, fromFile, recording), RunStatus::GraphNotUsable);
    params.knear = 4;
    EXPECT_EQ(SequentalClusteringAlgorithm(params, graphPath, fromFile, recording), RunStatus::GraphNotUsable);
    ASSERT_EQ(recording.errors.size(), 2u);
    EXPECT_NE(recording.errors[0].find("fewer than the 7 the experiment asks for"), std::string::npos);
    EXPECT_NE(recording.errors[1].find("sequential clustering needs a distance matrix"), std::string::npos);
    EXPECT_EQ(testing::readFile(fromFile), records);
}

// Spins are kept in 16-bit codes: more states than that on more points than that would
// mix clusters, so such a run is refused before anything is written.
TEST(GraphRun, MoreSpinStatesThanCodesOnALargeGraphAreRefused) {
    testing::ScratchDir dir;
    NeighbourLists lists;
    lists.points = 65537;
    lists.k = 1;
    for (int p = 0; p < lists.points; ++p) {
        lists.index.push_back(p % 2 == 0 ? p + 1 < lists.points ? p + 1 : p - 1 : p - 1);
        lists.distance.push_back(1.0);
    }
    const NeighbourGraph graph = graphFromNeighbourLists(lists, 1);
    const std::string experiment = dir.file("e.txt");
    testing::writeFile(experiment, "");
    ClusteringParams params;
    params.knear = 1;
    params.Q = 65536;
    testing::RecordingSink recording;
    EXPECT_EQ(ClusteringAlgorithmOnGraph(params, graph, experiment, recording), RunStatus::GraphNotUsable);
    ASSERT_EQ(recording.errors.size(), 1u);
    EXPECT_NE(recording.errors[0].find("at most 65535 spin states"), std::string::npos);
    EXPECT_EQ(testing::readFile(experiment), "");
}

}  // namespace
}  // namespace pxc
