// suggest_realdata EXPERIMENT TRUTH [MINS]: the adjusted Rand index of a finished
// superparamagnetic run against known classes (TRUTH: one class a line, in the order
// of the points) at the suggested temperature and at the best single temperature.
// Clusters under MINS points (default 15) and unassigned points count as clusters of
// one point each. Prints: "<index at suggestion> <best index> <suggested T> <best T>
// <index of the stable clusters> <stable clusters>".
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "files/ClusterSizeData.h"
#include "files/StableClusters.h"
#include "files/TemperatureSuggestion.h"
#include "support/planted_layouts.h"

namespace {

// Each unassigned point alone: a label of its own below 0.
double indexOf(std::vector<int> found, const std::vector<int>& truth) {
    for (std::size_t i = 0; i < found.size(); ++i)
        if (found[i] == 0) found[i] = -1 - static_cast<int>(i);
    return pxc::testing::adjustedRandIndex(truth, found);
}

double indexAt(const pxc::ClusterSizeData& data, const std::vector<int>& truth, std::size_t t, int mins) {
    return indexOf(pxc::testing::labelsAt(data.labels(), t, mins), truth);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: suggest_realdata EXPERIMENT TRUTH [MINS]\n");
        return 2;
    }
    const int mins = argc > 3 ? std::atoi(argv[3]) : 15;
    const pxc::ClusterSizeData data(argv[1]);
    if (!data.problem().empty() || data.temperatures().empty()) {
        std::fprintf(stderr, "suggest_realdata: %s: %s\n", argv[1],
                     data.problem().empty() ? "no temperatures" : data.problem().c_str());
        return 1;
    }
    std::vector<int> truth;
    std::ifstream in(argv[2]);
    for (int v; in >> v;) truth.push_back(v);
    if (truth.size() != data.labels().size()) {
        std::fprintf(stderr, "suggest_realdata: %zu classes for %zu points\n", truth.size(), data.labels().size());
        return 1;
    }
    const pxc::TemperatureSuggestion suggestion = pxc::suggestTemperature(data, mins);
    double best = -1;
    std::size_t bestT = 0;
    for (std::size_t t = 0; t < data.temperatures().size(); ++t) {
        const double index = indexAt(data, truth, t, mins);
        if (index > best) {
            best = index;
            bestT = t;
        }
    }
    const pxc::StableClusters stable = pxc::selectStableClusters(data, mins);
    std::printf("%.3f %.3f %s %s %.3f %zu\n", indexAt(data, truth, suggestion.index, mins), best,
                suggestion.temperature.c_str(), data.temperatures()[bestT].c_str(), indexOf(stable.clusterOf, truth),
                stable.clusters.size());
    return 0;
}
