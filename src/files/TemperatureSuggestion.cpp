#include "files/TemperatureSuggestion.h"

#include <algorithm>
#include <cmath>

#include "files/ClusterLineages.h"
#include "files/ClusterSizeData.h"

namespace pxc {

namespace {

// A stretch of temperatures over which one partition into the same large clusters holds.
struct Stretch {
    std::size_t first = 0;
    std::size_t last = 0;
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
            result.back().last = t;
        } else {
            result.push_back(Stretch{t, t});
        }
    }
    return result;
}

// How well one temperature's partition stands: the points of its clusters, each
// weighted by how many temperatures its cluster lasts (`lasting`), and that times the
// entropy of the partition (`apart`), which is 0 for one cluster and grows with the
// number of clusters that share the points evenly. A partition with one giant cluster
// and small pieces split off scores little however long it lasts.
struct Standing {
    double lasting = 0;
    double apart = 0;
};
Standing standing(const ClusterGraph& graph, const ClusterLineages& lineages, std::size_t t) {
    Standing s;
    const double covered = graph.coveredPoints(t);
    double entropy = 0;
    for (int n = graph.firstNode(t); n < graph.firstNode(t) + graph.nodeCount(t); ++n) {
        const double size = graph.nodes()[n].size;
        s.lasting += size * lineages.lifetime(n);
        entropy -= size / covered * std::log(size / covered);
    }
    s.apart = s.lasting * entropy;
    return s;
}

}  // namespace

TemperatureSuggestion suggestTemperature(const ClusterGraph& graph, const std::vector<std::vector<int>>& labels,
                                         const std::vector<std::string>& temperatures, int mins) {
    return suggestTemperature(graph, ClusterLineages(graph, labels), labels, temperatures, mins);
}

TemperatureSuggestion suggestTemperature(const ClusterGraph& graph, const ClusterLineages& lineages,
                                         const std::vector<std::vector<int>>& labels,
                                         const std::vector<std::string>& temperatures, int mins) {
    TemperatureSuggestion suggestion;
    suggestion.mins = mins;
    suggestion.pointCount = graph.pointCount();
    const std::size_t count = std::min(graph.temperatureCount(), temperatures.size());
    if (count == 0) return suggestion;
    // The temperature whose clusters last longest and share the points most evenly;
    // one cluster only when the run never shows more. The earlier one wins a tie.
    std::size_t t = 0;
    Standing best;
    for (std::size_t c = 0; c < count; ++c) {
        if (lineages.fluctuating(c)) continue;
        const Standing s = standing(graph, lineages, c);
        const bool better = s.apart > best.apart * (1 + 1e-12) ||
                            (best.apart == 0 && s.apart == 0 && s.lasting > best.lasting * (1 + 1e-12));
        if (better) {
            best = s;
            t = c;
        }
    }
    suggestion.found = true;
    suggestion.severalApart = best.apart > 0;
    suggestion.index = t;
    suggestion.temperature = temperatures[t];
    // The stretch over which the partition of that temperature holds.
    for (const Stretch& s : stretches(graph, labels))
        if (s.first <= t && t <= s.last) {
            suggestion.rangeFirst = s.first;
            suggestion.rangeLast = std::min(s.last, count - 1);
        }
    // What the stretch steps over: a change undone at the next temperature, or whole
    // clusters that dissolve.
    for (std::size_t u = suggestion.rangeFirst + 1; u <= suggestion.rangeLast; ++u) {
        const TemperatureSuggestion::Tolerated seen{temperatures[u], graph.nodeCount(u), graph.nodeCount(u - 1)};
        if (!graph.holdsFromPrevious(u)) {
            suggestion.fluctuations.push_back(seen);
            ++u;  // the step back
        } else if (seen.clusters < seen.before) {
            suggestion.dissolutions.push_back(seen);
        }
    }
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
    if (severalApart)
        lines.push_back("here the clusters last longest and share the points most evenly");
    else
        lines.push_back("no temperature has two such clusters; here the cluster lasts longest");
    const std::size_t steps = rangeLast - rangeFirst + 1;
    if (steps == 1)
        lines.push_back("this partition holds at this temperature only");
    else
        lines.push_back("the same partition holds from " + rangeFirstText + " to " + rangeLastText + " (" +
                        std::to_string(steps) + " temperatures)");
    const auto clustersText = [](int count) { return std::to_string(count) + (count == 1 ? " cluster" : " clusters"); };
    for (const Tolerated& f : fluctuations)
        lines.push_back("except at " + f.temperature + ": " + clustersText(f.clusters) + " instead of " +
                        std::to_string(f.before) + " for that temperature only (a passing fluctuation)");
    for (const Tolerated& d : dissolutions) {
        const int gone = d.before - d.clusters;
        lines.push_back("at " + d.temperature + " " + (gone == 1 ? "one" : std::to_string(gone)) + " of the " +
                        std::to_string(d.before) + " clusters " + (gone == 1 ? "falls" : "fall") + " below " +
                        std::to_string(mins) + " points and " + (gone == 1 ? "dissolves" : "dissolve"));
    }
    return lines;
}

}  // namespace pxc
