// suggest_study DIR SEED DIMS GROUPS POINTS NOISE [-v]: builds one planted layout,
// runs the superparamagnetic engine on it with the default parameters (matrix and
// experiment in DIR) and prints the adjusted Rand index of the labelling at the
// suggested temperature and the best index of any temperature; with -v every
// temperature's clusters of at least mins points and its index.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/clustering.h"
#include "files/ClusterSizeData.h"
#include "files/TemperatureSuggestion.h"
#include "support/planted_layouts.h"

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr, "usage: suggest_study DIR SEED DIMS GROUPS POINTS NOISE [-v]\n");
        return 2;
    }
    const std::string dir = argv[1];
    pxc::testing::LayoutSpec layoutShape;
    layoutShape.seed = static_cast<unsigned>(std::atoi(argv[2]));
    layoutShape.dims = std::atoi(argv[3]);
    layoutShape.groups = std::atoi(argv[4]);
    layoutShape.points = std::atoi(argv[5]);
    layoutShape.noiseFraction = std::atof(argv[6]);
    const bool verbose = argc > 7 && std::strcmp(argv[7], "-v") == 0;
    const auto layout = pxc::testing::makePlantedLayout(layoutShape);
    const std::string matrix = dir + "/study_matrix.txt";
    const std::string experiment = dir + "/study_exp.txt";
    pxc::testing::writeLayoutMatrix(layout, matrix);
    std::ofstream(experiment) << "[Results 1]\n";
    const pxc::ClusteringParams params;
    pxc::NullProgressSink sink;
    pxc::ClusteringAlgorithm(params, matrix, experiment, sink);
    const pxc::ClusterSizeData data(experiment);
    const pxc::TemperatureSuggestion suggestion = pxc::suggestTemperature(data, params.mins);
    double best = 0;
    std::string bestT;
    for (std::size_t t = 0; t < data.temperatures().size(); ++t) {
        const double index =
            pxc::testing::adjustedRandIndex(layout.truth, pxc::testing::labelsAt(data.labels(), t, params.mins));
        if (index > best) {
            best = index;
            bestT = data.temperatures()[t];
        }
        if (verbose) {
            std::string sizes;
            const pxc::ClusterGraph graph(data.labels(), data.temperatures().size(), params.mins);
            for (int n = graph.firstNode(t); n < graph.firstNode(t) + graph.nodeCount(t); ++n)
                sizes += " " + std::to_string(graph.nodes()[n].size);
            std::printf("  %s%s ari=%.3f :%s\n", data.temperatures()[t].c_str(),
                        graph.holdsFromPrevious(t) ? " =" : "  ", index, sizes.c_str());
        }
    }
    const double atSuggestion = suggestion.found
        ? pxc::testing::adjustedRandIndex(layout.truth,
                                          pxc::testing::labelsAt(data.labels(), suggestion.index, params.mins))
        : 0.0;
    std::printf("seed=%u dims=%d groups=%d points=%d noise=%.2f suggested=%s ari=%.3f best=%s ari=%.3f%s\n",
                layoutShape.seed, layoutShape.dims, layoutShape.groups, layoutShape.points, layoutShape.noiseFraction,
                suggestion.temperature.c_str(), atSuggestion, bestT.c_str(), best,
                best >= 0.95 && atSuggestion < 0.9 ? "  MISS" : "");
    return 0;
}
