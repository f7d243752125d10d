#include "files/ClusterLineages.h"

#include <map>

namespace pxc {

namespace {

// Per temperature: true where the partition only fluctuates for one step (it does not
// hold from the temperature before, but the one after continues the one before).
std::vector<bool> passingFluctuations(const ClusterGraph& graph, const std::vector<std::vector<int>>& labels) {
    std::vector<bool> result(graph.temperatureCount(), false);
    for (std::size_t t = 1; t + 1 < graph.temperatureCount(); ++t)
        result[t] = !graph.holdsFromPrevious(t) && graph.continues(labels, t + 1, t - 1);
    return result;
}

// Per node of `later`: the node of `earlier` holding most of its points, and how many;
// between neighbouring temperatures the graph's links already say it.
std::vector<ClusterGraph::Link> origins(const ClusterGraph& graph, const std::vector<std::vector<int>>& labels,
                                        std::size_t later, std::size_t earlier) {
    if (earlier + 1 != later) return graph.linksBetween(labels, later, earlier);
    std::vector<ClusterGraph::Link> result;
    for (int n = graph.firstNode(later); n < graph.firstNode(later) + graph.nodeCount(later); ++n)
        result.push_back(ClusterGraph::Link{graph.nodes()[n].parent, graph.nodes()[n].shared});
    return result;
}

}  // namespace

ClusterLineages::ClusterLineages(const ClusterGraph& graph, const std::vector<std::vector<int>>& labels)
    : m_lineageOf(graph.nodes().size(), -1), m_fluctuating(passingFluctuations(graph, labels)) {
    bool havePrevious = false;
    std::size_t previous = 0;
    for (std::size_t t = 0; t < graph.temperatureCount(); ++t) {
        if (m_fluctuating[t]) continue;
        std::vector<ClusterGraph::Link> from(static_cast<std::size_t>(graph.nodeCount(t)));
        if (havePrevious) from = origins(graph, labels, t, previous);
        std::map<int, int> passedOn;  // points of each earlier node in the clusters of t
        for (const ClusterGraph::Link& o : from)
            if (o.node >= 0) passedOn[o.node] += o.shared;
        for (int n = graph.firstNode(t); n < graph.firstNode(t) + graph.nodeCount(t); ++n) {
            const ClusterGraph::Link& o = from[static_cast<std::size_t>(n - graph.firstNode(t))];
            const bool goesOn = o.node >= 0 && 10 * o.shared >= 9 * graph.nodes()[n].size &&
                                2 * o.shared > passedOn[o.node];
            if (goesOn) {
                m_lineageOf[n] = m_lineageOf[o.node];
            } else {
                m_lineageOf[n] = static_cast<int>(m_lineages.size());
                ClusterLineage started;
                started.first = t;
                started.parent = o.node >= 0 ? m_lineageOf[o.node] : -1;
                m_lineages.push_back(started);
            }
            ClusterLineage& lineage = m_lineages[static_cast<std::size_t>(m_lineageOf[n])];
            lineage.last = t;
            lineage.nodes.push_back(n);
            lineage.pointSteps += graph.nodes()[n].size;
        }
        havePrevious = true;
        previous = t;
    }
}

int ClusterLineages::lifetime(int node) const {
    const int lineage = lineageOf(node);
    return lineage < 0 ? 0 : static_cast<int>(m_lineages[static_cast<std::size_t>(lineage)].nodes.size());
}

}  // namespace pxc
