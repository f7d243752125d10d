/*
 * Turns the points' label histories into a graph of clusters over the temperatures, in which a
 * cluster is linked to the earlier cluster that most of its points share. The constructor builds
 * it in one pass and stores the links to the two temperatures before; linksBetween() counts wider
 * gaps afresh, so it needs the same histories the graph was built from. The nodes of temperature t
 * lie in m_nodes from m_first[t] up to m_first[t + 1], and the other methods rely on this layout.
 * holdsFromPrevious() and continues() hand such links to oneToOne(), which decides whether the
 * clusters simply carried on.
 */
#include "files/ClusterGraph.h"

#include <algorithm>

namespace pxc {

namespace {

// A history shorter than the temperature reads as label 0, which never becomes a node.
int labelAt(const std::vector<int>& row, std::size_t t) { return t < row.size() ? row[t] : 0; }

}  // namespace

ClusterGraph::ClusterGraph(const std::vector<std::vector<int>>& labels, std::size_t temperatures,
                           int mins)
    : m_first(1, 0), m_points(static_cast<int>(labels.size())) {
    // At least 1 even when mins is 0 or negative, so that a label without points makes no node.
    const int least = std::max(1, mins);
    // Labels run from 1 in the order of the clusters' lowest points, so a label is
    // never larger than the number of points.
    std::vector<int> sizeOf(labels.size() + 1);
    // The labels of the last three temperatures, column by column (the rows hold one
    // point each): the links to the two temperatures before are counted on them.
    std::vector<int> column[3];
    for (std::size_t t = 0; t < temperatures; ++t) {
        // The slot three temperatures old is overwritten: at t = 4 slot 1 is refilled, while slots
        // 0 and 2 still hold temperatures 3 and 2.
        std::vector<int>& here = column[t % 3];
        here = labelColumn(labels, t);
        std::fill(sizeOf.begin(), sizeOf.end(), 0);
        for (const int l : here)
            if (l > 0 && static_cast<std::size_t>(l) < sizeOf.size()) ++sizeOf[l];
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
        // Largest cluster first, equal sizes in label order: sizes 5, 9, 5 of labels 1, 2, 3 give
        // the order 2, 1, 3. Only this temperature's nodes move, so parent indices stored earlier
        // stay valid.
        std::stable_sort(m_nodes.begin() + first, m_nodes.end(),
                         [](const ClusterNode& a, const ClusterNode& b) { return a.size > b.size; });
        // The end of this temperature must be recorded before linksOf() runs, because
        // nodeOfLabel() reads it.
        m_first.push_back(static_cast<int>(m_nodes.size()));
        m_covered.push_back(covered);
        m_twoBack.resize(m_nodes.size());
        if (t == 0) continue;
        const std::vector<Link> links = linksOf(here, t, column[(t - 1) % 3], t - 1);
        for (int n = first; n < m_first[t + 1]; ++n) {
            m_nodes[n].parent = links[n - first].node;
            m_nodes[n].shared = links[n - first].shared;
        }
        if (t == 1) continue;
        const std::vector<Link> skipping = linksOf(here, t, column[(t - 2) % 3], t - 2);
        std::copy(skipping.begin(), skipping.end(), m_twoBack.begin() + first);
    }
}

std::vector<int> ClusterGraph::labelColumn(const std::vector<std::vector<int>>& labels, std::size_t temperature) {
    std::vector<int> column(labels.size());
    for (std::size_t p = 0; p < labels.size(); ++p) column[p] = labelAt(labels[p], temperature);
    return column;
}

// Gives the node index for each label, and -1 for a label whose cluster was too small to become a
// node.
std::vector<int> ClusterGraph::nodeOfLabel(std::size_t temperature) const {
    std::vector<int> result(static_cast<std::size_t>(m_points) + 1, -1);
    for (int n = m_first[temperature]; n < m_first[temperature + 1]; ++n)
        if (static_cast<std::size_t>(m_nodes[n].label) < result.size()) result[m_nodes[n].label] = n;
    return result;
}

// Gaps of one and two temperatures are answered from the stored links without looking at the
// labels.
std::vector<ClusterGraph::Link> ClusterGraph::linksBetween(const std::vector<std::vector<int>>& labels,
                                                         std::size_t later, std::size_t earlier) const {
    const int first = m_first[later];
    std::vector<Link> links(static_cast<std::size_t>(nodeCount(later)));
    if (earlier + 1 == later) {
        for (std::size_t n = 0; n < links.size(); ++n)
            links[n] = Link{m_nodes[first + n].parent, m_nodes[first + n].shared};
    } else if (earlier + 2 == later) {
        std::copy(m_twoBack.begin() + first, m_twoBack.begin() + m_first[later + 1], links.begin());
    } else if (!links.empty()) {
        links = linksOf(labelColumn(labels, later), later, labelColumn(labels, earlier), earlier);
    }
    return links;
}

std::vector<ClusterGraph::Link> ClusterGraph::linksOf(const std::vector<int>& laterLabels, std::size_t later,
                                                    const std::vector<int>& earlierLabels, std::size_t earlier) const {
    const int first = m_first[later];
    std::vector<Link> links(static_cast<std::size_t>(nodeCount(later)));
    if (links.empty()) return links;
    const std::vector<int> laterNode = nodeOfLabel(later);
    const std::vector<int> earlierNode = nodeOfLabel(earlier);
    // The earlier label of each point of a node, grouped by node (a counting sort):
    // each node's points are then tallied by label in one table, with no hashing.
    const int stride = static_cast<int>(laterLabels.size()) + 1;
    std::vector<int> nodeOfPoint(laterLabels.size(), -1);
    std::vector<int> groupStart(links.size() + 1, 0);
    for (std::size_t p = 0; p < laterLabels.size(); ++p) {
        const int l = laterLabels[p];
        const int before = earlierLabels[p];
        // A point outside the kept later clusters is skipped, but an earlier label of 0 is let
        // through and takes part in the tally.
        if (l <= 0 || l >= stride || laterNode[l] < 0 || before < 0 || before >= stride) continue;
        nodeOfPoint[p] = laterNode[l] - first;
        ++groupStart[static_cast<std::size_t>(nodeOfPoint[p]) + 1];
    }
    // Each count was stored one slot late, so the running sum gives start offsets: groups of 3 and
    // 2 points become 0, 3, 5.
    for (std::size_t n = 0; n < links.size(); ++n) groupStart[n + 1] += groupStart[n];
    std::vector<int> grouped(static_cast<std::size_t>(groupStart.back()));
    // A separate copy serves as the moving write positions, since groupStart is still needed to
    // find each group below.
    std::vector<int> filled(groupStart.begin(), groupStart.end() - 1);
    for (std::size_t p = 0; p < laterLabels.size(); ++p)
        if (nodeOfPoint[p] >= 0) grouped[filled[nodeOfPoint[p]]++] = earlierLabels[p];
    std::vector<int> tally(static_cast<std::size_t>(stride), 0);
    for (std::size_t n = 0; n < links.size(); ++n) {
        const auto begin = grouped.begin() + groupStart[n];
        const auto end = grouped.begin() + groupStart[n + 1];
        // The label counted most so far, the lower one on a tie: counts only grow, so
        // at the end it is the lowest label of the highest count.
        int bestLabel = 0;
        int bestCount = 0;
        for (auto it = begin; it != end; ++it) {
            const int count = ++tally[*it];
            // Earlier labels 2, 1, 1, 2 end with label 1 and count 2: the last 2 only ties, and it
            // is the higher label.
            if (count > bestCount || (count == bestCount && *it < bestLabel)) {
                bestCount = count;
                bestLabel = *it;
            }
        }
        // Clearing just the entries this node touched costs its size, not the length of the whole
        // table.
        for (auto it = begin; it != end; ++it) tally[*it] = 0;
        // When the winning label is 0 or belongs to a cluster without a node, the link keeps its
        // default; the runner-up is not tried.
        if (bestLabel > 0 && earlierNode[bestLabel] >= 0) links[n] = Link{earlierNode[bestLabel], bestCount};
    }
    return links;
}

// Expects the links in the node order of the later temperature. The share test uses whole numbers:
// of 50 points, 45 shared ones pass and 44 fail. An earlier cluster that nobody continues does not
// spoil the result.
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
        // Two later clusters with the same parent mean that it split.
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
    // Neighbouring temperatures are judged from the stored parents, so the labels are not read.
    if (earlier + 1 == later) return holdsFromPrevious(later);
    return oneToOne(later, earlier, linksBetween(labels, later, earlier));
}

// Counts the links to the temperature directly before; those kept in m_twoBack are left out.
int ClusterGraph::edgeCount() const {
    int edges = 0;
    for (const ClusterNode& node : m_nodes)
        if (node.parent >= 0) ++edges;
    return edges;
}

// Returns -1 for a temperature out of range and for a label whose cluster did not become a node.
int ClusterGraph::nodeOf(std::size_t temperature, int label) const {
    if (temperature >= temperatureCount()) return -1;
    for (int n = m_first[temperature]; n < m_first[temperature + 1]; ++n)
        if (m_nodes[n].label == label) return n;
    return -1;
}

}  // namespace pxc
