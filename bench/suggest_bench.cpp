// suggest_bench DIR [POINTS] [NTSTEPS]: runs the superparamagnetic engine on a planted
// layout (5000 points in 6 groups, 5-D, 3 % noise by default) with a fine temperature
// step (Tmax 0.3 over NTSTEPS steps, default 600: a few hundred temperatures), then
// times reading the records, building the clusters across temperatures with their
// layout, the suggestion and the selection of stable clusters.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/clustering.h"
#include "files/ClusterGraph.h"
#include "files/ClusterGraphLayout.h"
#include "files/ClusterSizeData.h"
#include "files/StableClusters.h"
#include "files/TemperatureSuggestion.h"
#include "support/planted_layouts.h"

namespace {
using Clock = std::chrono::steady_clock;
double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: suggest_bench DIR [POINTS] [NTSTEPS]\n");
        return 2;
    }
    const std::string dir = argv[1];
    pxc::testing::LayoutSpec layoutShape{7, 5, 6, argc > 2 ? std::atoi(argv[2]) : 4850, 0.03};
    pxc::ClusteringParams params;
    params.Tmax = 0.3;
    params.NTsteps = argc > 3 ? std::atoi(argv[3]) : 600;
    const std::string matrix = dir + "/bench_matrix.txt";
    const std::string experiment = dir + "/bench_exp.txt";
    pxc::testing::writeLayoutMatrix(pxc::testing::makePlantedLayout(layoutShape), matrix);
    std::ofstream(experiment) << "[Results 1]\n";
    pxc::NullProgressSink sink;
    pxc::ClusteringAlgorithm(params, matrix, experiment, sink);

    auto start = Clock::now();
    const pxc::ClusterSizeData data(experiment);
    const double read = since(start);
    start = Clock::now();
    const pxc::ClusterGraph graph(data.labels(), data.temperatures().size(), params.mins);
    const pxc::ClusterGraphLayout layout = pxc::layoutClusterGraph(graph);
    const double built = since(start);
    start = Clock::now();
    const pxc::TemperatureSuggestion suggestion =
        pxc::suggestTemperature(graph, data.labels(), data.temperatures(), params.mins);
    const double suggested = since(start);
    start = Clock::now();
    const pxc::StableClusters stable = pxc::selectStableClusters(data, params.mins);
    const double selected = since(start);
    std::printf("%zu points, %zu temperatures, %zu clusters in the graph (%d rows)\n", data.labels().size(),
                data.temperatures().size(), graph.nodes().size(), layout.rows);
    std::printf("reading the records %.3f s; cluster graph and layout %.3f s; suggestion %.3f s (T = %s)\n", read,
                built, suggested, suggestion.temperature.c_str());
    std::printf("stable clusters with their own cluster graph %.3f s (%zu clusters)\n", selected,
                stable.clusters.size());
    return 0;
}
