#pragma once
// The stable clusters of a superparamagnetic run, taken across its temperatures. Each
// cluster of at least `mins` points is followed for as long as it lasts (ClusterLineages)
// and weighed by its points summed over the temperatures it lasts: the points, each
// weighted by the range of temperatures it stays in the cluster. As the temperature
// rises a cluster splits into the clusters that start from it; going from the highest
// temperatures down, a cluster is kept when it weighs at least as much as the best
// choice among the clusters that came from it, else that choice is kept (the excess of
// mass of density-based hierarchical clustering). A cluster that loses a piece of
// `mins` points or more ends there and goes on as a new cluster beside the piece. The
// answer may take one group from a low temperature and another from a higher one. The
// cluster the run starts in is never chosen when others come from it (the ordered
// stage). A cluster's points are those it holds where it holds them best: at the
// temperature after which it loses the smallest share of its points.
//
// Numbering: clusters are numbered 1, 2, ... in the order of their first point (the
// lowest matrix row they hold), so the same clusters get the same numbers in every
// run; points in no chosen cluster get 0.
#include <cstddef>
#include <string>
#include <vector>

namespace pxc {

class ClusterGraph;
class ClusterLineages;
class ClusterSizeData;

struct StableCluster {
    int number = 0;            // 1, 2, ... by first point
    int size = 0;              // points it holds
    int firstPoint = 0;        // its lowest point number (from 1)
    std::size_t first = 0;     // temperature index it starts at
    std::size_t last = 0;      // the last temperature index it lasts to
    std::size_t taken = 0;     // the temperature index its points are taken at
    std::string firstText;     // the temperatures as listed, e.g. "0.054545"
    std::string lastText;
    std::string takenText;
    long long pointSteps = 0;  // its weight: points summed over the temperatures it lasts
    std::vector<int> nodes;    // its nodes of the cluster graph over the temperatures it lasts
};

struct StableClusters {
    std::vector<StableCluster> clusters;  // by number
    std::vector<int> clusterOf;           // per point (index = point number - 1), 0 for none
    int pointCount = 0;
    int mins = 0;

    int pointsInClusters() const;
    // What was chosen, one short line each: a summary, then one line per cluster.
    std::vector<std::string> lines() const;
};

// `graph` and `lineages` are built from `labels`; `temperatures` are the texts of the
// label columns.
StableClusters selectStableClusters(const ClusterGraph& graph, const ClusterLineages& lineages,
                                    const std::vector<std::vector<int>>& labels,
                                    const std::vector<std::string>& temperatures, int mins);
StableClusters selectStableClusters(const ClusterSizeData& data, int mins);

}  // namespace pxc
