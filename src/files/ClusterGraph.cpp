#include "files/ClusterGraph.h"

#include <algorithm>
#include <unordered_map>

namespace pxc {

namespace {

int labelAt(const std::vector<int>& row, std::size_t t) { return t < row.size() ? row[t] : 0; }

}  // namespace

ClusterGraph::ClusterGraph(const std::vector<std::vector<int>>& labels, std::size_t temperatures,
                           int mins)
    : m_first(1, 0), m_points(static_cast<int>(labels.size())) {
    const int least = std::max(1, mins);
    // Labels run from 1 in the order of the clusters' lowest points, so a label is
    // never larger than the number of points.
    std::vector<int> sizeOf(labels.size() + 1);
    for (std::size_t t = 0; t < temperatures; ++t) {
        std::fill(sizeOf.begin(), sizeOf.end(), 0);
        for (const auto& row : labels) {
            const int l = labelAt(row, t);
            if (l > 0 && static_cast<std::size_t>(l) < sizeOf.size()) ++sizeOf[l];
        }
        const int first = static_cast<int>(m_nodes.size());
        int covered = 0;
        for (std::size_t l = 1; l < sizeOf.size(); ++l) {
            if (sizeOf[l] < least) continue;
            ClusterNode node;
            node.temperature = t;
            node.label = static_cast<int>(l);
            node.size = sizeOf[l];
            m_nodes.push_back(node);
            covered += sizeOf[l];
        }
        std::stable_sort(m_nodes.begin() + first, m_nodes.end(),
                         [](const ClusterNode& a, const ClusterNode& b) { return a.size > b.size; });
        m_first.push_back(static_cast<int>(m_nodes.size()));
        m_covered.push_back(covered);
        if (t == 0) continue;
        const std::vector<Link> links = linksBetween(labels, t, t - 1);
        for (int n = first; n < m_first[t + 1]; ++n) {
            m_nodes[n].parent = links[n - first].node;
            m_nodes[n].shared = links[n - first].shared;
        }
    }
}

std::vector<int> ClusterGraph::nodeOfLabel(std::size_t temperature) const {
    std::vector<int> result(static_cast<std::size_t>(m_points) + 1, -1);
    for (int n = m_first[temperature]; n < m_first[temperature + 1]; ++n)
        if (static_cast<std::size_t>(m_nodes[n].label) < result.size()) result[m_nodes[n].label] = n;
    return result;
}

std::vector<ClusterGraph::Link> ClusterGraph::linksBetween(const std::vector<std::vector<int>>& labels,
                                                         std::size_t later, std::size_t earlier) const {
    const int first = m_first[later];
    std::vector<Link> links(static_cast<std::size_t>(nodeCount(later)));
    const std::vector<int> laterNode = nodeOfLabel(later);
    const std::vector<int> earlierNode = nodeOfLabel(earlier);
    // Points shared by each node with each cluster of the earlier temperature.
    const long long stride = static_cast<long long>(labels.size()) + 1;
    std::unordered_map<long long, int> shared;
    for (const auto& row : labels) {
        const int l = labelAt(row, later);
        const int before = labelAt(row, earlier);
        if (l <= 0 || l >= stride || laterNode[l] < 0 || before < 0 || before >= stride) continue;
        ++shared[static_cast<long long>(laterNode[l] - first) * stride + before];
    }
    std::vector<int> bestLabel(links.size(), 0);
    std::vector<int> bestCount(links.size(), 0);
    for (const auto& [key, pointsShared] : shared) {
        const std::size_t node = static_cast<std::size_t>(key / stride);
        const int before = static_cast<int>(key % stride);
        // Ties go to the lower label, so the result does not depend on hashing.
        if (pointsShared > bestCount[node] || (pointsShared == bestCount[node] && before < bestLabel[node])) {
            bestCount[node] = pointsShared;
            bestLabel[node] = before;
        }
    }
    for (std::size_t n = 0; n < links.size(); ++n)
        if (bestLabel[n] > 0 && earlierNode[bestLabel[n]] >= 0) links[n] = Link{earlierNode[bestLabel[n]], bestCount[n]};
    return links;
}

bool ClusterGraph::oneToOne(std::size_t later, std::size_t earlier, const std::vector<Link>& links) const {
    if (nodeCount(later) == 0) return false;
    std::vector<bool> continued(static_cast<std::size_t>(nodeCount(earlier)), false);
    for (int n = m_first[later]; n < m_first[later + 1]; ++n) {
        const Link& link = links[static_cast<std::size_t>(n - m_first[later])];
        if (link.node < 0) return false;
        // A cluster that took in a tenth of its points from elsewhere merged with
        // another one rather than continuing its parent.
        if (10 * link.shared < 9 * m_nodes[n].size) return false;
        const std::size_t slot = static_cast<std::size_t>(link.node - m_first[earlier]);
        if (continued[slot]) return false;
        continued[slot] = true;
    }
    return true;
}

bool ClusterGraph::holdsFromPrevious(std::size_t temperature) const {
    if (temperature == 0 || temperature >= temperatureCount()) return false;
    std::vector<Link> links;
    for (int n = m_first[temperature]; n < m_first[temperature + 1]; ++n)
        links.push_back(Link{m_nodes[n].parent, m_nodes[n].shared});
    return oneToOne(temperature, temperature - 1, links);
}

bool ClusterGraph::continues(const std::vector<std::vector<int>>& labels, std::size_t later,
                             std::size_t earlier) const {
    if (earlier >= later || later >= temperatureCount()) return false;
    if (earlier + 1 == later) return holdsFromPrevious(later);
    return oneToOne(later, earlier, linksBetween(labels, later, earlier));
}

int ClusterGraph::edgeCount() const {
    int edges = 0;
    for (const ClusterNode& node : m_nodes)
        if (node.parent >= 0) ++edges;
    return edges;
}

int ClusterGraph::nodeOf(std::size_t temperature, int label) const {
    if (temperature >= temperatureCount()) return -1;
    for (int n = m_first[temperature]; n < m_first[temperature + 1]; ++n)
        if (m_nodes[n].label == label) return n;
    return -1;
}

}  // namespace pxc
