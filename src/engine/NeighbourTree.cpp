#include "engine/NeighbourTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pxc {

namespace {

// The margin above the k-th smallest tree distance within which items are still
// gathered: it grows with the distances (relative rounding) and covers the absolute
// rounding of 1 - cos near 0.
double margin(double kth) { return kth * 1e-9 + 1e-12; }

// The two loops that take nearly all of a search's time, compiled also for AVX2 and
// chosen by the processor at run time.

// The sums of squared (or absolute) gaps between the query and a box: 0 inside. The
// partial sums run side by side; the margin covers their other order of rounding.
__attribute__((target_clones("avx2", "default"))) double boxGapSum(const double* lower, const double* upper,
                                                                  const double* query, int f, bool squared) {
    double partial[4] = {0, 0, 0, 0};
    int d = 0;
    for (; d + 4 <= f; d += 4)
        for (int l = 0; l < 4; ++l) {
            const double gap = std::max(std::max(lower[d + l] - query[d + l], query[d + l] - upper[d + l]), 0.0);
            partial[l] += squared ? gap * gap : gap;
        }
    for (; d < f; ++d) {
        const double gap = std::max(std::max(lower[d] - query[d], query[d] - upper[d]), 0.0);
        partial[0] += squared ? gap * gap : gap;
    }
    return (partial[0] + partial[1]) + (partial[2] + partial[3]);
}

// The distances from the query to the m items of a leaf (stored feature by feature)
// into acc: the loops over the items vectorise, and every item's terms are still
// added in feature order.
__attribute__((target_clones("avx2", "default"))) void leafSums(const double* leaf, int m, int f,
                                                               const double* query, bool squared, double* acc) {
    for (int t = 0; t < m; ++t) acc[t] = 0.0;
    for (int d = 0; d < f; ++d) {
        const double* const column = leaf + static_cast<std::size_t>(d) * m;
        const double q = query[d];
        if (squared) {
            for (int t = 0; t < m; ++t) {
                const double diff = column[t] - q;
                acc[t] += diff * diff;
            }
        } else {
            for (int t = 0; t < m; ++t) acc[t] += std::fabs(column[t] - q);
        }
    }
}

}  // namespace

struct NeighbourTree::Search {
    const double* query;
    int self;  // the query's own item
    int k;
    double bound = std::numeric_limits<double>::infinity();
    std::vector<double>& nearest;
    std::vector<double>& leafDistances;
    std::vector<NeighbourCandidate>& found;

    void add(double d, int item) {
        found.push_back({d, item});
        if (static_cast<int>(nearest.size()) < k) {
            nearest.push_back(d);
            std::push_heap(nearest.begin(), nearest.end());
        } else if (d < nearest.front()) {
            std::pop_heap(nearest.begin(), nearest.end());
            nearest.back() = d;
            std::push_heap(nearest.begin(), nearest.end());
        }
        if (static_cast<int>(nearest.size()) == k) {
            bound = nearest.front() + margin(nearest.front());
            // Drops what lies beyond the margin now, once in a while.
            if (found.size() > 4 * static_cast<std::size_t>(k) + 16) dropBeyondBound();
        }
    }
    void dropBeyondBound() {
        found.erase(std::remove_if(found.begin(), found.end(), [&](const NeighbourCandidate& c) { return c.d > bound; }),
                    found.end());
    }
};

NeighbourTree::NeighbourTree(const std::vector<double>& coordinates, const NeighbourTreeLayout& layout)
    : m_layout(layout) {
    const int n = layout.items;
    const int f = layout.features;
    m_items.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) m_items[i] = i;
    m_nodes.reserve(static_cast<std::size_t>(4 * (n / std::max(1, layout.leafSize) + 1)));
    build(0, n, coordinates);
    m_rows.resize(static_cast<std::size_t>(n) * f);
    m_leafCoordinates.resize(static_cast<std::size_t>(n) * f);
    for (int p = 0; p < n; ++p)
        std::copy_n(&coordinates[static_cast<std::size_t>(m_items[p]) * f], f, &m_rows[static_cast<std::size_t>(p) * f]);
    for (const Node& node : m_nodes) {
        if (node.first >= 0) continue;
        const int m = node.end - node.begin;
        double* const leaf = &m_leafCoordinates[static_cast<std::size_t>(node.begin) * f];
        for (int p = node.begin; p < node.end; ++p)
            for (int d = 0; d < f; ++d) leaf[static_cast<std::size_t>(d) * m + (p - node.begin)] = m_rows[static_cast<std::size_t>(p) * f + d];
    }
}

void NeighbourTree::setBox(int node, int begin, int end, const std::vector<double>& coordinates) {
    const int f = m_layout.features;
    double* const lower = &m_boxes[static_cast<std::size_t>(2 * node) * f];
    double* const upper = lower + f;
    std::fill(lower, lower + f, std::numeric_limits<double>::infinity());
    std::fill(upper, upper + f, -std::numeric_limits<double>::infinity());
    for (int p = begin; p < end; ++p) {
        const double* const x = &coordinates[static_cast<std::size_t>(m_items[p]) * f];
        for (int d = 0; d < f; ++d) {
            lower[d] = std::min(lower[d], x[d]);
            upper[d] = std::max(upper[d], x[d]);
        }
    }
}

// Splits at the median of the feature of widest spread until a node holds leafSize
// items or fewer (or only coinciding ones).
int NeighbourTree::build(int begin, int end, const std::vector<double>& coordinates) {
    const int f = m_layout.features;
    const int node = static_cast<int>(m_nodes.size());
    m_nodes.push_back({begin, end});
    m_boxes.resize(m_nodes.size() * 2 * f);
    setBox(node, begin, end, coordinates);
    if (end - begin <= std::max(1, m_layout.leafSize)) return node;
    const double* const lower = &m_boxes[static_cast<std::size_t>(2 * node) * f];
    const double* const upper = lower + f;
    int widest = 0;
    for (int d = 1; d < f; ++d)
        if (upper[d] - lower[d] > upper[widest] - lower[widest]) widest = d;
    if (!(upper[widest] - lower[widest] > 0)) return node;
    const int middle = begin + (end - begin) / 2;
    const auto value = [&](int item) { return coordinates[static_cast<std::size_t>(item) * f + widest]; };
    std::nth_element(m_items.begin() + begin, m_items.begin() + middle, m_items.begin() + end,
                     [&](int a, int b) { return value(a) < value(b) || (value(a) == value(b) && a < b); });
    const int first = build(begin, middle, coordinates);
    const int second = build(middle, end, coordinates);
    m_nodes[node].first = first;
    m_nodes[node].second = second;
    return node;
}

double NeighbourTree::boxDistance(int node, const double* query) const {
    const int f = m_layout.features;
    const double* const lower = &m_boxes[static_cast<std::size_t>(2 * node) * f];
    return boxGapSum(lower, lower + f, query, f, m_layout.norm == TreeNorm::SquaredEuclidean);
}

void NeighbourTree::searchLeaf(const Node& node, Search& state) const {
    const int f = m_layout.features;
    const int m = node.end - node.begin;
    const double* const leaf = &m_leafCoordinates[static_cast<std::size_t>(node.begin) * f];
    double* const acc = state.leafDistances.data();
    leafSums(leaf, m, f, state.query, m_layout.norm == TreeNorm::SquaredEuclidean, acc);
    for (int t = 0; t < m; ++t) {
        const int item = m_items[node.begin + t];
        if (acc[t] <= state.bound && item != state.self) state.add(acc[t], item);
    }
}

void NeighbourTree::search(int index, Search& state) const {
    const Node& node = m_nodes[index];
    if (node.first < 0) {
        searchLeaf(node, state);
        return;
    }
    int near = node.first, far = node.second;
    double nearDistance = boxDistance(near, state.query), farDistance = boxDistance(far, state.query);
    if (farDistance < nearDistance) {
        std::swap(near, far);
        std::swap(nearDistance, farDistance);
    }
    if (nearDistance <= state.bound) search(near, state);
    if (farDistance <= state.bound) search(far, state);
}

void NeighbourTree::candidates(int at, int k, Scratch& scratch, std::vector<NeighbourCandidate>& found) const {
    const int f = m_layout.features;
    found.clear();
    scratch.nearest.clear();
    std::size_t largestLeaf = 0;
    if (scratch.leafDistances.empty()) {
        for (const Node& node : m_nodes)
            if (node.first < 0) largestLeaf = std::max(largestLeaf, static_cast<std::size_t>(node.end - node.begin));
        scratch.leafDistances.resize(std::max<std::size_t>(largestLeaf, 1));
    }
    Search state{&m_rows[static_cast<std::size_t>(at) * f], m_items[at], k,
                 std::numeric_limits<double>::infinity(), scratch.nearest, scratch.leafDistances, found};
    search(0, state);
    state.dropBeyondBound();
}

}  // namespace pxc
