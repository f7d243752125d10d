#pragma once
// The clusters of a superparamagnetic run across its temperatures: one node per
// cluster of at least `mins` points at each temperature, each joined to the cluster
// of the previous temperature that holds most of its points (when that one is a node
// too). Built once from the label histories; the temperature suggestion and the
// window that draws the clusters across temperatures both read it.
#include <cstddef>
#include <vector>

namespace pxc {

struct ClusterNode {
    std::size_t temperature = 0;  // index of the temperature (column of the labels)
    int label = 0;                // cluster label at that temperature
    int size = 0;                 // points of the cluster
    int parent = -1;              // node at the previous temperature, -1 when none
    int shared = 0;               // points it shares with that parent
};

class ClusterGraph {
public:
    ClusterGraph() = default;
    // labels[point][temperature] as read from the histories; rows shorter than the
    // longest one are treated as ending early (their missing labels are 0, no cluster).
    ClusterGraph(const std::vector<std::vector<int>>& labels, std::size_t temperatures, int mins);

    const std::vector<ClusterNode>& nodes() const { return m_nodes; }
    std::size_t temperatureCount() const { return m_first.empty() ? 0 : m_first.size() - 1; }
    // Nodes of one temperature: [firstNode(t), firstNode(t + 1)), largest cluster first.
    int firstNode(std::size_t temperature) const { return m_first[temperature]; }
    int nodeCount(std::size_t temperature) const { return m_first[temperature + 1] - m_first[temperature]; }
    // Points in the nodes of one temperature.
    int coveredPoints(std::size_t temperature) const { return m_covered[temperature]; }
    int pointCount() const { return m_points; }
    int edgeCount() const;
    // The node of a cluster label at a temperature, -1 when it is no node.
    int nodeOf(std::size_t temperature, int label) const;
    // True when every node of `temperature` continues a different node of the
    // temperature before: no cluster is born, none splits or merges; clusters may
    // lose points, and whole clusters may fall below `mins` (they dissolve); at least
    // nine tenths of each node's points come from its parent.
    bool holdsFromPrevious(std::size_t temperature) const;
    // The same test between any earlier and later temperature, from the labels the
    // graph was built from.
    bool continues(const std::vector<std::vector<int>>& labels, std::size_t later, std::size_t earlier) const;

    // For each node of `later`, in order: the node of `earlier` that is the cluster
    // holding most of its points (-1 when that cluster is no node), and how many it
    // holds; between neighbouring temperatures the nodes' parent and shared say the same.
    struct Link {
        int node = -1;
        int shared = 0;
    };
    std::vector<Link> linksBetween(const std::vector<std::vector<int>>& labels, std::size_t later,
                                   std::size_t earlier) const;

private:
    bool oneToOne(std::size_t later, std::size_t earlier, const std::vector<Link>& links) const;
    std::vector<int> nodeOfLabel(std::size_t temperature) const;
    // One temperature's labels, point by point (0 where a row ends before it).
    static std::vector<int> labelColumn(const std::vector<std::vector<int>>& labels, std::size_t temperature);
    // linksBetween() counted on the two temperatures' labels, point by point.
    std::vector<Link> linksOf(const std::vector<int>& laterLabels, std::size_t later,
                              const std::vector<int>& earlierLabels, std::size_t earlier) const;

    std::vector<ClusterNode> m_nodes;
    // Per node: its link to the temperature two before (the suggestion and the
    // lineages look past a temperature that fluctuates), counted while building.
    std::vector<Link> m_twoBack;
    std::vector<int> m_first;    // temperatureCount() + 1 entries
    std::vector<int> m_covered;  // per temperature
    int m_points = 0;
};

}  // namespace pxc
