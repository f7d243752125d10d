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
// chosen by the processor at run time (on x86-64). Not under ThreadSanitizer: the
// choice is made by a resolver that the loader calls before the sanitizer's runtime
// is set up, and its instrumented code crashes the program at start.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PXC_THREAD_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define PXC_THREAD_SANITIZER 1
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(PXC_THREAD_SANITIZER)
#define PXC_WITH_AVX2_CLONE __attribute__((target_clones("avx2", "default")))
#else
#define PXC_WITH_AVX2_CLONE
#endif

// The sums of squared (or absolute) gaps between the query and a box: 0 inside. The
// partial sums run side by side; the margin covers their other order of rounding.
PXC_WITH_AVX2_CLONE double boxGapSum(const double* lower, const double* upper,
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
PXC_WITH_AVX2_CLONE void leafSums(const double* leaf, int m, int f,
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

// The items of one leaf searched together.
struct NeighbourTree::Block {
    int ownLeaf;  // node
    int begin;    // place of the first query
    int k;
    const double* queries;  // place by place, features() each
    NeighbourTree::Scratch& scratch;
    std::vector<std::vector<NeighbourCandidate>>& found;

    void add(int q, double d, int item) {
        std::vector<NeighbourCandidate>& list = found[q];
        std::vector<double>& nearest = scratch.nearest[q];
        list.push_back({d, item});
        if (keepSmallest(nearest, k, d)) {
            scratch.bounds[q] = nearest.front() + margin(nearest.front());
            // Drops what lies beyond the margin now, once in a while.
            if (list.size() > 4 * static_cast<std::size_t>(k) + 16) dropBeyondBound(q);
        }
    }
    void dropBeyondBound(int q) {
        const double bound = scratch.bounds[q];
        std::vector<NeighbourCandidate>& list = found[q];
        list.erase(std::remove_if(list.begin(), list.end(), [&](const NeighbourCandidate& c) { return c.d > bound; }),
                   list.end());
    }
};

NeighbourTree::NeighbourTree(const std::vector<double>& coordinates, const NeighbourTreeLayout& layout)
    : m_layout(layout) {
    const int n = layout.items;
    const int f = layout.features;
    m_items.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) m_items[i] = i;
    m_nodes.reserve(static_cast<std::size_t>(4 * (n / std::max(1, layout.leafSize) + 1)));
    build(0, n, 0, coordinates);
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
int NeighbourTree::build(int begin, int end, int depth, const std::vector<double>& coordinates) {
    const int f = m_layout.features;
    const int node = static_cast<int>(m_nodes.size());
    m_nodes.push_back({begin, end});
    m_boxes.resize(m_nodes.size() * 2 * f);
    m_depth = std::max(m_depth, depth);
    setBox(node, begin, end, coordinates);
    if (end - begin <= std::max(1, m_layout.leafSize)) {
        m_leaves.push_back(node);
        return node;
    }
    const double* const lower = &m_boxes[static_cast<std::size_t>(2 * node) * f];
    const double* const upper = lower + f;
    int widest = 0;
    for (int d = 1; d < f; ++d)
        if (upper[d] - lower[d] > upper[widest] - lower[widest]) widest = d;
    if (!(upper[widest] - lower[widest] > 0)) {
        m_leaves.push_back(node);
        return node;
    }
    const int middle = begin + (end - begin) / 2;
    const auto value = [&](int item) { return coordinates[static_cast<std::size_t>(item) * f + widest]; };
    std::nth_element(m_items.begin() + begin, m_items.begin() + middle, m_items.begin() + end,
                     [&](int a, int b) { return value(a) < value(b) || (value(a) == value(b) && a < b); });
    const int first = build(begin, middle, depth + 1, coordinates);
    const int second = build(middle, end, depth + 1, coordinates);
    m_nodes[node].first = first;
    m_nodes[node].second = second;
    return node;
}

double NeighbourTree::boxDistance(int node, const double* query) const {
    const int f = m_layout.features;
    const double* const lower = &m_boxes[static_cast<std::size_t>(2 * node) * f];
    return boxGapSum(lower, lower + f, query, f, m_layout.norm == TreeNorm::SquaredEuclidean);
}

void NeighbourTree::searchLeaf(const Node& node, int q, Block& block) const {
    const int f = m_layout.features;
    const int m = node.end - node.begin;
    const double* const leaf = &m_leafCoordinates[static_cast<std::size_t>(node.begin) * f];
    double* const acc = block.scratch.leafDistances.data();
    leafSums(leaf, m, f, block.queries + static_cast<std::size_t>(q) * f, m_layout.norm == TreeNorm::SquaredEuclidean,
             acc);
    const int self = m_items[block.begin + q];
    for (int t = 0; t < m; ++t) {
        const int item = m_items[node.begin + t];
        if (acc[t] <= block.scratch.bounds[q] && item != self) block.add(q, acc[t], item);
    }
}

// Visits a node for the queries in scratch.active[depth], each of which may find a
// neighbour in it; each child is then visited for the queries whose current k-th
// distance (with the margin) reaches its box, the nearer child first.
void NeighbourTree::search(int index, int depth, Block& block) const {
    const Node& node = m_nodes[index];
    Scratch& scratch = block.scratch;
    const std::vector<int>& active = scratch.active[depth];
    if (node.first < 0) {
        if (index == block.ownLeaf) return;  // searched first
        for (const int q : active) searchLeaf(node, q, block);
        return;
    }
    const int f = m_layout.features;
    std::vector<double>& distances = scratch.boxDistances[depth];
    distances.resize(2 * active.size());
    double firstSum = 0, secondSum = 0;
    for (std::size_t a = 0; a < active.size(); ++a) {
        const double* const query = block.queries + static_cast<std::size_t>(active[a]) * f;
        distances[2 * a] = boxDistance(node.first, query);
        distances[2 * a + 1] = boxDistance(node.second, query);
        firstSum += distances[2 * a];
        secondSum += distances[2 * a + 1];
    }
    const int nearer = secondSum < firstSum ? 1 : 0;
    for (int pass = 0; pass < 2; ++pass) {
        const int side = pass == 0 ? nearer : 1 - nearer;
        std::vector<int>& next = scratch.active[depth + 1];
        next.clear();
        for (std::size_t a = 0; a < active.size(); ++a)
            if (distances[2 * a + side] <= scratch.bounds[active[a]]) next.push_back(active[a]);
        if (!next.empty()) search(side == 0 ? node.first : node.second, depth + 1, block);
    }
}

void NeighbourTree::leafCandidates(int leaf, int k, Scratch& scratch,
                                   std::vector<std::vector<NeighbourCandidate>>& found) const {
    const int f = m_layout.features;
    const Node& own = m_nodes[m_leaves[leaf]];
    const int m = own.end - own.begin;
    if (scratch.leafDistances.empty()) {
        std::size_t largestLeaf = 1;
        for (const int l : m_leaves)
            largestLeaf = std::max(largestLeaf, static_cast<std::size_t>(m_nodes[l].end - m_nodes[l].begin));
        scratch.leafDistances.resize(largestLeaf);
        scratch.active.resize(static_cast<std::size_t>(m_depth) + 2);
        scratch.boxDistances.resize(static_cast<std::size_t>(m_depth) + 2);
    }
    if (static_cast<int>(found.size()) < m) found.resize(m);
    if (static_cast<int>(scratch.nearest.size()) < m) scratch.nearest.resize(m);
    scratch.bounds.assign(m, std::numeric_limits<double>::infinity());
    std::vector<int>& all = scratch.active[0];
    all.clear();
    for (int q = 0; q < m; ++q) {
        found[q].clear();
        scratch.nearest[q].clear();
        all.push_back(q);
    }
    Block block{m_leaves[leaf], own.begin, k, &m_rows[static_cast<std::size_t>(own.begin) * f], scratch, found};
    // The leaf's own items first: every query starts with a near k-th distance.
    for (int q = 0; q < m; ++q) searchLeaf(own, q, block);
    search(0, 0, block);
    for (int q = 0; q < m; ++q) block.dropBeyondBound(q);
}

}  // namespace pxc
