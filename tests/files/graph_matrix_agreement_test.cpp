// The run on a neighbour graph against the run on the matrix of the same points: on
// planted layouts the best single temperature of each recovers the planted groups
// equally well (bench/graph_vs_matrix.sh does the same on larger and real data sets).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/NearestNeighbours.h"
#include "engine/NeighbourGraph.h"
#include "engine/clustering.h"
#include "files/ClusterSizeData.h"
#include "support/planted_layouts.h"
#include "support/scratch_dir.h"

namespace pxc {
namespace {

// The adjusted Rand index of the best temperature of the finished run in `experiment`.
double bestIndex(const std::string& experiment, const testing::PlantedLayout& layout, int mins) {
    const ClusterSizeData data(experiment);
    EXPECT_TRUE(data.problem().empty()) << data.problem();
    double best = -1;
    for (std::size_t t = 0; t < data.temperatures().size(); ++t)
        best = std::max(best, testing::adjustedRandIndex(layout.truth, testing::labelsAt(data.labels(), t, mins)));
    return best;
}

TEST(GraphAgainstMatrix, BestTemperaturesRecoverThePlantedGroupsAlike) {
    const testing::LayoutSpec layouts[] = {
        {10, 3, 5, 270, 0.03}, {38, 4, 4, 206, 0.05}, {49, 6, 3, 413, 0.03}, {19, 3, 3, 203, 0.03}};
    const testing::ScratchDir dir;
    const ClusteringParams params;  // the defaults, k = 5
    for (const testing::LayoutSpec& shape : layouts) {
        SCOPED_TRACE("seed " + std::to_string(shape.seed));
        const testing::PlantedLayout layout = testing::makePlantedLayout(shape);
        const std::string matrix = dir / "matrix.txt";
        const std::string onMatrix = dir / "matrix_run.txt";
        const std::string onGraph = dir / "graph_run.txt";
        ASSERT_TRUE(testing::writeLayoutMatrix(layout, matrix));
        std::ofstream(onMatrix) << "[Results 1]\n";
        std::ofstream(onGraph) << "[Results 1]\n";
        NullProgressSink sink;
        ASSERT_EQ(ClusteringAlgorithm(params, matrix, onMatrix, sink), RunStatus::Completed);

        FeatureTable table;
        table.items = static_cast<int>(layout.coords.size());
        table.features = layout.dims;
        for (const std::vector<double>& point : layout.coords)
            table.values.insert(table.values.end(), point.begin(), point.end());
        const DistanceRows rows(table, DistanceMetric::Euclidean);
        NeighbourSearchSettings search;
        search.k = params.knear;
        const NeighbourGraph graph = graphFromNeighbourLists(exactNeighbours(rows, search), params.knear);
        ASSERT_EQ(ClusteringAlgorithmOnGraph(params, graph, onGraph, sink), RunStatus::Completed);

        const double fromMatrix = bestIndex(onMatrix, layout, params.mins);
        const double fromGraph = bestIndex(onGraph, layout, params.mins);
        std::printf("seed %2u: best index on the matrix %.3f, on the graph %.3f\n", shape.seed, fromMatrix, fromGraph);
        EXPECT_GE(fromMatrix, 0.8);  // layouts the matrix run recovers: the comparison says something
        EXPECT_NEAR(fromGraph, fromMatrix, 0.03);
    }
}

}  // namespace
}  // namespace pxc
