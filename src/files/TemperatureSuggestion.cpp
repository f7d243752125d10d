#include "files/TemperatureSuggestion.h"

#include <algorithm>

#include "files/ClusterSizeData.h"

namespace pxc {

namespace {

// A stretch of temperatures over which one partition into the same number of large
// clusters holds, and its weight: the points in those clusters summed over the stretch.
struct Stretch {
    std::size_t first = 0;
    std::size_t last = 0;
    int clusters = 0;
    long long weight = 0;
};

// A temperature whose clusters continue those of the one before extends the stretch;
// so does one that continues the temperature before that, the one between being a
// passing fluctuation of the Monte Carlo sampling (a cluster split for one step).
std::vector<Stretch> stretches(const ClusterGraph& graph, const std::vector<std::vector<int>>& labels) {
    std::vector<Stretch> result;
    for (std::size_t t = 0; t < graph.temperatureCount(); ++t) {
        const bool extends = !result.empty() &&
                             (graph.holdsFromPrevious(t) ||
                              (t >= 2 && result.back().first <= t - 2 && graph.continues(labels, t, t - 2)));
        if (extends) {
            result.back().last = t;
        } else if (!result.empty() && t >= 2 && result.size() >= 2 && result[result.size() - 2].last == t - 2 &&
                   result.back().first == t - 1 && graph.continues(labels, t, t - 2)) {
            // The stretch before the fluctuation goes on over it.
            result.back() = result[result.size() - 2];
            result.erase(result.end() - 2);
            result.back().weight += graph.coveredPoints(t - 1);
            result.back().last = t;
        } else {
            result.push_back(Stretch{t, t, graph.nodeCount(t), 0});
        }
        result.back().weight += graph.coveredPoints(t);
    }
    return result;
}

// The heaviest stretch among those with at least `least` clusters; the earlier one wins
// a tie. Null when there is none.
const Stretch* heaviest(const std::vector<Stretch>& all, int least) {
    const Stretch* best = nullptr;
    for (const Stretch& s : all)
        if (s.clusters >= least && (best == nullptr || s.weight > best->weight)) best = &s;
    return best;
}

}  // namespace

TemperatureSuggestion suggestTemperature(const ClusterGraph& graph, const std::vector<std::vector<int>>& labels,
                                         const std::vector<std::string>& temperatures, int mins) {
    TemperatureSuggestion suggestion;
    suggestion.mins = mins;
    suggestion.pointCount = graph.pointCount();
    const std::size_t count = std::min(graph.temperatureCount(), temperatures.size());
    if (count == 0) return suggestion;
    std::vector<Stretch> all = stretches(graph, labels);
    while (!all.empty() && all.back().first >= count) all.pop_back();
    // Several clusters are what a clustering is for; one cluster, or none, only when
    // the run never shows more.
    const Stretch* chosen = heaviest(all, 2);
    if (chosen == nullptr) chosen = heaviest(all, 1);
    if (chosen == nullptr) chosen = &all.front();

    // Within the stretch the partition is the same and the clusters only lose points
    // as the temperature rises: its first temperature holds the most.
    const std::size_t t = chosen->first;
    suggestion.found = true;
    suggestion.index = t;
    suggestion.temperature = temperatures[t];
    suggestion.rangeFirst = chosen->first;
    suggestion.rangeLast = std::min(chosen->last, count - 1);
    suggestion.rangeFirstText = temperatures[suggestion.rangeFirst];
    suggestion.rangeLastText = temperatures[suggestion.rangeLast];
    for (int n = graph.firstNode(t); n < graph.firstNode(t) + graph.nodeCount(t); ++n)
        suggestion.clusterSizes.push_back(graph.nodes()[n].size);
    suggestion.pointsInClusters = graph.coveredPoints(t);
    return suggestion;
}

TemperatureSuggestion suggestTemperature(const ClusterSizeData& data, int mins) {
    const ClusterGraph graph(data.labels(), data.temperatures().size(), mins);
    return suggestTemperature(graph, data.labels(), data.temperatures(), mins);
}

std::vector<std::string> TemperatureSuggestion::reasons() const {
    std::vector<std::string> lines;
    if (!found) {
        lines.push_back("The run has no temperatures.");
        return lines;
    }
    const std::size_t clusters = clusterSizes.size();
    if (clusters == 0) {
        lines.push_back("No cluster reaches " + std::to_string(mins) + " points at any temperature;");
        lines.push_back("the first temperature is suggested.");
        return lines;
    }
    std::string sizes;
    for (int size : clusterSizes) sizes += (sizes.empty() ? "" : ", ") + std::to_string(size);
    lines.push_back(std::to_string(clusters) + (clusters == 1 ? " cluster" : " clusters") +
                    " of at least " + std::to_string(mins) + " points: " + sizes);
    lines.push_back(std::to_string(pointsInClusters) + " of " + std::to_string(pointCount) +
                    " points in these clusters");
    const std::size_t steps = rangeLast - rangeFirst + 1;
    if (steps == 1)
        lines.push_back("this partition holds at this temperature only");
    else
        lines.push_back("the same partition holds from " + rangeFirstText + " to " + rangeLastText + " (" +
                        std::to_string(steps) + " temperatures)");
    return lines;
}

}  // namespace pxc
