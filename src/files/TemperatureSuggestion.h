#pragma once
// The suggested temperature of a superparamagnetic run. The clusters of the
// superparamagnetic phase are the ones that persist while the temperature rises:
// between the ferromagnetic end (everything in one cluster) and the paramagnetic end
// (every point alone) the large clusters stay the same, only losing their outermost
// points one by one. Each cluster of at least `mins` points is followed across the
// temperatures for as long as it lasts; the suggestion is the temperature whose
// clusters hold the most points for the most temperatures, times the entropy of its
// partition, so that the stage of one giant cluster with small pieces split off does
// not win over the stage where several groups stand apart.
#include <cstddef>
#include <string>
#include <vector>

#include "files/ClusterGraph.h"

namespace pxc {

class ClusterLineages;
class ClusterSizeData;

struct TemperatureSuggestion {
    bool found = false;        // false only for a run without temperatures
    std::size_t index = 0;     // the suggested temperature's column
    std::string temperature;   // as listed, e.g. "0.054545"
    std::vector<int> clusterSizes;  // clusters of at least mins points there, largest first
    int pointsInClusters = 0;
    int pointCount = 0;
    int mins = 0;
    bool severalApart = false;  // chosen among partitions of two or more clusters
    // The stretch over which the same partition holds (indices and texts).
    std::size_t rangeFirst = 0;
    std::size_t rangeLast = 0;
    std::string rangeFirstText;
    std::string rangeLastText;
    // What the stretch tolerates, as the clusters across temperatures show it: a
    // temperature whose partition differs for that step only (a passing fluctuation),
    // and a temperature where whole clusters fall below mins points (they dissolve).
    struct Tolerated {
        std::string temperature;  // as listed
        int clusters = 0;         // clusters of at least mins points there
        int before = 0;           // and at the temperature before
    };
    std::vector<Tolerated> fluctuations;
    std::vector<Tolerated> dissolutions;

    // Why this temperature, in a few short lines for lists and the command line.
    std::vector<std::string> reasons() const;
};

// `graph` and `lineages` are built from `labels`; `temperatures` are the texts of the
// label columns.
TemperatureSuggestion suggestTemperature(const ClusterGraph& graph, const ClusterLineages& lineages,
                                         const std::vector<std::vector<int>>& labels,
                                         const std::vector<std::string>& temperatures, int mins);
TemperatureSuggestion suggestTemperature(const ClusterGraph& graph, const std::vector<std::vector<int>>& labels,
                                         const std::vector<std::string>& temperatures, int mins);
TemperatureSuggestion suggestTemperature(const ClusterSizeData& data, int mins);

}  // namespace pxc
