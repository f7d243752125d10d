#pragma once
// Each cluster of a superparamagnetic run followed across the temperatures for as long
// as it lasts. A cluster goes on in the cluster of the next temperature that takes the
// majority of its points still in clusters and gets at least nine tenths of its own
// points from it: shedding points, or a small piece that breaks away, does not end it;
// a split into comparable parts or a merger does, and the clusters that start there
// remember the one they came from. A temperature at which the partition only
// fluctuates for one step (the next temperature continues the one before) is stepped
// over. Read by the temperature suggestion and by the selection of stable clusters.
#include <cstddef>
#include <vector>

#include "files/ClusterGraph.h"

namespace pxc {

// One cluster from the temperature it starts at to the last one it lasts.
struct ClusterLineage {
    std::size_t first = 0;   // temperature index where it starts
    std::size_t last = 0;    // the last temperature index it lasts to
    int parent = -1;         // the lineage it came from (split or merger), -1 when none
    std::vector<int> nodes;  // its graph node at each temperature it lasts, in order
    long long pointSteps = 0;  // its points summed over those temperatures
};

class ClusterLineages {
public:
    // `graph` is built from `labels`.
    ClusterLineages(const ClusterGraph& graph, const std::vector<std::vector<int>>& labels);

    const std::vector<ClusterLineage>& lineages() const { return m_lineages; }
    // The lineage of a graph node, -1 for the nodes of a fluctuating temperature.
    int lineageOf(int node) const { return m_lineageOf[static_cast<std::size_t>(node)]; }
    // How many temperatures the lineage of a node lasts (0 at a fluctuating temperature).
    int lifetime(int node) const;
    // True where the partition only fluctuates for one step.
    bool fluctuating(std::size_t temperature) const { return m_fluctuating[temperature]; }

private:
    std::vector<ClusterLineage> m_lineages;
    std::vector<int> m_lineageOf;
    std::vector<bool> m_fluctuating;
};

}  // namespace pxc
