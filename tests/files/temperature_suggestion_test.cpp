#include <cstdio>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/clustering.h"
#include "files/ClusterGraph.h"
#include "files/ClusterSizeData.h"
#include "files/TemperatureSuggestion.h"
#include "files/suggestion_fixture.h"
#include "support/planted_layouts.h"
#include "support/scratch_dir.h"

namespace {

using pxc::ClusterGraph;
using pxc::ClusterSizeData;
using pxc::suggestTemperature;
using pxc::testing::blocks;
using pxc::testing::recordsText;

// Planted layouts of a few hundred points (larger ones: bench/suggest_study.cpp).
// Wherever some temperature recovers the groups (index >= 0.95) the suggested one
// must too (index >= 0.9).
TEST(TemperatureSuggestion, RecoversPlantedGroups) {
    const pxc::testing::LayoutSpec layouts[] = {
        {10, 3, 5, 270, 0.03}, {38, 4, 4, 206, 0.05}, {39, 5, 5, 343, 0.0},
        {67, 6, 4, 279, 0.03}, {49, 6, 3, 413, 0.03}, {58, 6, 6, 346, 0.03},
        {77, 7, 2, 349, 0.05}, {59, 7, 6, 483, 0.05}, {19, 3, 3, 203, 0.03},
    };
    const pxc::testing::ScratchDir scratch;
    const std::filesystem::path dir = scratch.path;
    const pxc::ClusteringParams params;
    int judged = 0;
    for (const auto& layoutShape : layouts) {
        const auto layout = pxc::testing::makePlantedLayout(layoutShape);
        const std::string matrix = (dir / "matrix.txt").string();
        const std::string experiment = (dir / "experiment.txt").string();
        ASSERT_TRUE(pxc::testing::writeLayoutMatrix(layout, matrix));
        std::ofstream(experiment) << "[Results 1]\n";
        pxc::NullProgressSink sink;
        ASSERT_EQ(pxc::ClusteringAlgorithm(params, matrix, experiment, sink), pxc::RunStatus::Completed);
        const ClusterSizeData data(experiment);
        const auto suggestion = suggestTemperature(data, params.mins);
        ASSERT_TRUE(suggestion.found);
        double best = 0;
        for (std::size_t t = 0; t < data.temperatures().size(); ++t)
            best = std::max(best, pxc::testing::adjustedRandIndex(
                                      layout.truth, pxc::testing::labelsAt(data.labels(), t, params.mins)));
        const double atSuggestion = pxc::testing::adjustedRandIndex(
            layout.truth, pxc::testing::labelsAt(data.labels(), suggestion.index, params.mins));
        std::printf("seed %2u  %2d-D  %d groups  %3d points  noise %.2f   suggested %s index %.3f   best %.3f\n",
                    layoutShape.seed, layoutShape.dims, layoutShape.groups, layoutShape.points, layoutShape.noiseFraction,
                    suggestion.temperature.c_str(), atSuggestion, best);
        if (best >= 0.95) {
            ++judged;
            EXPECT_GE(atSuggestion, 0.9) << "seed " << layoutShape.seed;
        }
    }
    EXPECT_GE(judged, 7);  // the table must keep judging most of its layouts
}

// Hand-made histories of 40 points, mins 10.
struct EdgeCase {
    const char* name;
    std::vector<double> temperatures;
    std::vector<std::vector<int>> columns;
    const char* suggested;
    std::vector<int> sizes;
    const char* rangeLast;
};

TEST(TemperatureSuggestion, EdgeCases) {
    const std::vector<int> allApart = blocks({}, 40);
    const std::vector<int> one = blocks({40}, 0);
    const std::vector<int> two = blocks({20, 20}, 0);
    const std::vector<int> twoShedding = pxc::testing::withSingles(two, {0, 1, 20, 21, 22});
    // A run that never stopped: the same two clusters up to the ceiling 5.0.
    std::vector<double> ladder;
    std::vector<std::vector<int>> ceilingColumns;
    for (int step = 0; step <= 50; ++step) {
        ladder.push_back(step * 0.1);
        ceilingColumns.push_back(step == 0 ? one : two);
    }
    const EdgeCase cases[] = {
        {"one temperature only", {0.05}, {two}, "0.050000", {20, 20}, "0.050000"},
        {"every point alone", {0.0}, {allApart}, "0.000000", {}, "0.000000"},
        {"one cluster at every temperature", {0.0, 0.1, 0.2}, {one, one, one}, "0.000000", {40}, "0.200000"},
        {"stopped at the ceiling", ladder, ceilingColumns, "0.100000", {20, 20}, "5.000000"},
        {"splits, then sheds points", {0.0, 0.1, 0.2, 0.3}, {one, two, twoShedding, allApart}, "0.100000",
         {20, 20}, "0.200000"},
        // A split into three that lasts one temperature is outweighed by the two
        // clusters that last (three clusters share the points more evenly, so the two
        // must last several temperatures longer).
        {"transient split", {0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6},
         {one, blocks({10, 10, 20}, 0), two, two, two, two, twoShedding}, "0.200000", {20, 20}, "0.600000"},
        // One giant cluster with a small piece split off, however long it lasts, does
        // not win over the groups standing apart.
        {"ordered stage", {0.0, 0.1, 0.2, 0.3, 0.4, 0.5},
         {blocks({30, 10}, 0), blocks({30, 10}, 0), blocks({30, 10}, 0), blocks({30, 10}, 0),
          blocks({10, 10, 10, 10}, 0), allApart},
         "0.400000", {10, 10, 10, 10}, "0.400000"},
        // A cluster split for one step by the sampling does not end the stretch.
        {"passing fluctuation", {0.0, 0.1, 0.2, 0.3, 0.4},
         {one, two, blocks({20, 10, 10}, 0), two, twoShedding}, "0.100000", {20, 20}, "0.400000"},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ClusterSizeData data = ClusterSizeData::fromText("[Results 1]\n" + recordsText(c.temperatures, c.columns));
        ASSERT_TRUE(data.problem().empty()) << data.problem();
        const auto suggestion = suggestTemperature(data, 10);
        ASSERT_TRUE(suggestion.found);
        EXPECT_EQ(suggestion.temperature, c.suggested);
        EXPECT_EQ(suggestion.clusterSizes, c.sizes);
        EXPECT_EQ(suggestion.rangeLastText, c.rangeLast);
        EXPECT_FALSE(suggestion.reasons().empty());
    }
}

// The reasons say what the clusters across temperatures show within the stretch:
// a partition that differs for one temperature only, clusters that dissolve.
TEST(TemperatureSuggestion, ReasonsSayWhatTheStretchTolerates) {
    const std::vector<int> one = blocks({40}, 0);
    const std::vector<int> two = blocks({20, 20}, 0);
    struct Case {
        const char* name;
        std::vector<std::vector<int>> columns;  // at 0.0, 0.1, ...
        std::vector<std::string> reasons;       // after the first three
    };
    const Case cases[] = {
        {"passing fluctuation",
         {one, two, blocks({20, 10, 10}, 0), two, pxc::testing::withSingles(two, {0, 1, 20, 21, 22})},
         {"the same partition holds from 0.100000 to 0.400000 (4 temperatures)",
          "except at 0.200000: 3 clusters instead of 2 for that temperature only (a passing fluctuation)"}},
        {"a cluster dissolves", {one, two, two, blocks({20}, 20), blocks({}, 40)},
         {"the same partition holds from 0.100000 to 0.300000 (3 temperatures)",
          "at 0.300000 one of the 2 clusters falls below 10 points and dissolves"}},
        {"nothing tolerated", {one, two, two, blocks({}, 40)},
         {"the same partition holds from 0.100000 to 0.200000 (2 temperatures)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> temperatures;
        for (std::size_t t = 0; t < c.columns.size(); ++t) temperatures.push_back(0.1 * static_cast<double>(t));
        const auto suggestion = suggestTemperature(
            ClusterSizeData::fromText("[Results 1]\n" + recordsText(temperatures, c.columns)), 10);
        const std::vector<std::string> reasons = suggestion.reasons();
        ASSERT_GE(reasons.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(reasons.begin() + 3, reasons.end()), c.reasons);
    }
}

TEST(TemperatureSuggestion, RunWithoutTemperatures) {
    const auto suggestion = suggestTemperature(ClusterSizeData::fromText("[Results 1]\n[Results 2]\n"), 15);
    EXPECT_FALSE(suggestion.found);
}

// Nodes are the clusters of at least mins points; each joins the cluster of the
// previous temperature holding most of its points, when that one is a node too.
// 12 points, mins 3: T0 one cluster; T1 {0-5} {6-9} {10,11}; T2 {0-2} {3-5} {6-8}
// and singles; T3 {0,1,2,3} and singles.
const std::vector<std::vector<int>> kHandMadeHistory = {
    std::vector<int>(12, 1),
    {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3},
    {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 5, 6},
    {1, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9},
};

TEST(ClusterGraph, NodesAndEdgesOfAHandMadeHistory) {
    const std::vector<std::vector<int>>& columns = kHandMadeHistory;
    const ClusterSizeData data = ClusterSizeData::fromText("[Results 1]\n" + recordsText({0.0, 0.1, 0.2, 0.3}, columns));
    const ClusterGraph graph(data.labels(), data.temperatures().size(), 3);
    ASSERT_EQ(graph.temperatureCount(), 4u);
    EXPECT_EQ(graph.nodeCount(0), 1);
    EXPECT_EQ(graph.nodeCount(1), 2);  // {10, 11} is below mins
    EXPECT_EQ(graph.nodeCount(2), 3);
    EXPECT_EQ(graph.nodeCount(3), 1);
    EXPECT_EQ(graph.nodes().size(), 7u);
    EXPECT_EQ(graph.edgeCount(), 6);
    EXPECT_EQ(graph.coveredPoints(1), 10);
    // Largest first: the 6-point cluster leads temperature 1.
    const auto& first = graph.nodes()[graph.firstNode(1)];
    EXPECT_EQ(first.size, 6);
    EXPECT_EQ(first.parent, 0);
    const int t3 = graph.firstNode(3);
    EXPECT_EQ(graph.nodes()[t3].size, 4);
    EXPECT_EQ(graph.nodes()[t3].parent, graph.nodeOf(2, 1));  // 3 of its 4 points
    EXPECT_EQ(graph.nodes()[t3].shared, 3);
    EXPECT_FALSE(graph.holdsFromPrevious(1));  // a split
    EXPECT_FALSE(graph.holdsFromPrevious(3));  // took a point from another cluster
    EXPECT_EQ(graph.nodeOf(1, 3), -1);
}

// The links between any two temperatures are the labels counted directly: each node
// of the later one goes to the earlier cluster holding most of its points (the lower
// label on a tie), or to none when that cluster is no node.
TEST(ClusterGraph, LinksAcrossAnyTemperaturesCountTheLabels) {
    // The history above and a T4 whose cluster {3, 4, 5, 6} has one point in each of
    // four clusters of T3 (a tie) and three in one cluster of T2.
    std::vector<std::vector<int>> columns = kHandMadeHistory;
    columns.push_back({1, 2, 3, 4, 4, 4, 4, 5, 6, 7, 8, 9});
    const ClusterSizeData data =
        ClusterSizeData::fromText("[Results 1]\n" + recordsText({0.0, 0.1, 0.2, 0.3, 0.4}, columns));
    const ClusterGraph graph(data.labels(), data.temperatures().size(), 3);
    for (std::size_t later = 1; later < columns.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            const auto links = graph.linksBetween(data.labels(), later, earlier);
            ASSERT_EQ(links.size(), static_cast<std::size_t>(graph.nodeCount(later)));
            for (int i = 0; i < graph.nodeCount(later); ++i) {
                const int label = graph.nodes()[graph.firstNode(later) + i].label;
                std::map<int, int> shared;  // earlier label -> points in common
                for (std::size_t p = 0; p < 12; ++p)
                    if (columns[later][p] == label) ++shared[columns[earlier][p]];
                int bestLabel = 0;
                int bestCount = 0;
                for (const auto& [before, count] : shared)
                    if (count > bestCount) std::tie(bestLabel, bestCount) = std::tie(before, count);
                const int node = graph.nodeOf(earlier, bestLabel);
                EXPECT_EQ(links[i].node, node) << later << " " << earlier << " " << i;
                EXPECT_EQ(links[i].shared, node < 0 ? 0 : bestCount) << later << " " << earlier << " " << i;
            }
        }
    }
    const int tied = graph.firstNode(4);
    EXPECT_EQ(graph.nodes()[tied].parent, graph.nodeOf(3, 1));
    EXPECT_EQ(graph.nodes()[tied].shared, 1);
}

}  // namespace
