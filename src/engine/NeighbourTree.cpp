/*
 * Builds a k-d tree over rows of coordinates and gathers, for all items of one leaf together, the
 * candidates for their k nearest neighbours. The constructor reorders the item numbers in m_items
 * so that each node covers a range of places, then lays out rows and leaf chunks in that order.
 * leafCandidates first searches the leaf's own items, then descends from the root with search,
 * which ends in searchLeaf. They share one bound per query in Scratch: it shrinks as Block::add
 * finds nearer items and so rules out later boxes and items. Candidates come out unsorted and may
 * number more than k.
 */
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

// The distance of two rows of f coordinates, terms added in feature order.
double rowDistance(const double* x, const double* y, int f, bool squared) {
    double sum = 0.0;
    for (int d = 0; d < f; ++d) {
        const double gap = x[d] - y[d];
        // The square root is left out: it would not change which distance is smaller, but bounds
        // and box distances must then be squared as well.
        sum += squared ? gap * gap : std::fabs(gap);
    }
    return sum;
}

}  // namespace

// The items of one leaf searched together.
struct NeighbourTree::Block {
    int ownLeaf;  // node
    int begin;    // place of the first query
    int k;
    const double* queries;  // place by place, features() each
    QueryColumns columns;   // the same feature by feature
    NeighbourTree::Scratch& scratch;
    // found[q] belongs to the item at place begin + q.
    std::vector<std::vector<NeighbourCandidate>>& found;

    // An item whose distance lies between lower and upper.
    void add(int q, double lower, double upper, int item) {
        std::vector<NeighbourCandidate>& list = found[q];
        std::vector<double>& nearest = scratch.nearest[q];
        // The list keeps the lower end and the bound is built from upper ends. An item is thus
        // dropped only if even its smallest possible distance exceeds the k-th smallest upper one,
        // so rounding cannot cost a true neighbour.
        list.push_back({lower, item});
        if (keepSmallest(nearest, k, upper)) {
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
    // Coordinates copied in place order, so the items of a node lie next to each other in memory.
    m_rows.resize(static_cast<std::size_t>(n) * f);
    for (int p = 0; p < n; ++p)
        std::copy_n(&coordinates[static_cast<std::size_t>(m_items[p]) * f], f, &m_rows[static_cast<std::size_t>(p) * f]);
    m_leafFirstChunk.assign(m_leaves.size() + 1, 0);
    for (std::size_t l = 0; l < m_leaves.size(); ++l) {
        const Node& node = m_nodes[m_leaves[l]];
        // Rounds up to whole chunks: if kLeafLanes were 8, a leaf of 20 items would take (20 + 7)
        // / 8 = 3.
        m_leafFirstChunk[l + 1] = m_leafFirstChunk[l] + (node.end - node.begin + kLeafLanes - 1) / kLeafLanes;
    }
    // Lanes after a leaf's last item keep NaN, for which every ordered comparison is false.
    m_leafChunks.assign(static_cast<std::size_t>(m_leafFirstChunk.back()) * f * kLeafLanes,
                        std::numeric_limits<float>::quiet_NaN());
    m_leafCentres.resize(m_leaves.size() * f);
    m_leafRadii.resize(m_leaves.size());
    for (int l = 0; l < leafCount(); ++l) storeLeaf(l);
}

void NeighbourTree::storeLeaf(int leaf) {
    const int f = m_layout.features;
    const Node& node = m_nodes[m_leaves[leaf]];
    const double* const lower = &m_boxes[static_cast<std::size_t>(2 * m_leaves[leaf]) * f];
    const double* const upper = lower + f;
    double* const centre = &m_leafCentres[static_cast<std::size_t>(leaf) * f];
    double radius = 0.0;
    for (int d = 0; d < f; ++d) {
        centre[d] = 0.5 * (lower[d] + upper[d]);
        // The radius is the largest distance from the centre along a single feature, not a
        // Euclidean one. Both sides are compared because the rounded centre need not lie exactly
        // in the middle.
        radius = std::max({radius, upper[d] - centre[d], centre[d] - lower[d]});
    }
    m_leafRadii[leaf] = radius;
    float* const chunks = m_leafChunks.data() + static_cast<std::size_t>(m_leafFirstChunk[leaf]) * f * kLeafLanes;
    for (int t = 0; t < node.end - node.begin; ++t)
        storeLeafItem(chunks, f, t, &m_rows[static_cast<std::size_t>(node.begin + t) * f], centre);
}

void NeighbourTree::setBox(int node, int begin, int end, const std::vector<double>& coordinates) {
    const int f = m_layout.features;
    // Each node owns 2 * f values in m_boxes, the lower corner followed by the upper one.
    double* const lower = &m_boxes[static_cast<std::size_t>(2 * node) * f];
    double* const upper = lower + f;
    // Starts with an inverted box, so the first item sets both corners.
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
    // The node is entered before its children, which makes the root node 0, where leafCandidates
    // starts its descent.
    m_nodes.push_back({begin, end});
    m_boxes.resize(m_nodes.size() * 2 * f);
    m_depth = std::max(m_depth, depth);
    setBox(node, begin, end, coordinates);
    if (end - begin <= std::max(1, m_layout.leafSize)) {
        m_nodes[node].leaf = static_cast<int>(m_leaves.size());
        m_leaves.push_back(node);
        return node;
    }
    const double* const lower = &m_boxes[static_cast<std::size_t>(2 * node) * f];
    const double* const upper = lower + f;
    int widest = 0;
    for (int d = 1; d < f; ++d)
        if (upper[d] - lower[d] > upper[widest] - lower[widest]) widest = d;
    // With no spread in any feature the items coincide and no split could part them, so such a
    // leaf may exceed leafSize: 1000 copies of one point form one leaf of 1000.
    if (!(upper[widest] - lower[widest] > 0)) {
        m_nodes[node].leaf = static_cast<int>(m_leaves.size());
        m_leaves.push_back(node);
        return node;
    }
    // At least two items are left here, so neither half is empty. With leafSize 128, 300 items
    // become 150 and 150, then four leaves of 75.
    const int middle = begin + (end - begin) / 2;
    const auto value = [&](int item) { return coordinates[static_cast<std::size_t>(item) * f + widest]; };
    // Ties go by item number, which gives a strict total order: the set of items in each half is
    // fixed even when many share the median value.
    std::nth_element(m_items.begin() + begin, m_items.begin() + middle, m_items.begin() + end,
                     [&](int a, int b) { return value(a) < value(b) || (value(a) == value(b) && a < b); });
    const int first = build(begin, middle, depth + 1, coordinates);
    const int second = build(middle, end, depth + 1, coordinates);
    // Reached by index, and only after both calls: build appends to m_nodes and m_boxes, so
    // references or pointers taken earlier, like lower and upper, may no longer be valid.
    m_nodes[node].first = first;
    m_nodes[node].second = second;
    return node;
}

void NeighbourTree::searchLeaf(const Node& node, int q, Block& block) const {
    const int f = m_layout.features;
    const bool squared = m_layout.norm == TreeNorm::SquaredEuclidean;
    const int m = node.end - node.begin;
    const int chunks = (m + kLeafLanes - 1) / kLeafLanes;
    const double* const query = block.queries + static_cast<std::size_t>(q) * f;
    Scratch& scratch = block.scratch;
    const LeafVisit visit{
        LeafChunks{m_leafChunks.data() + static_cast<std::size_t>(m_leafFirstChunk[node.leaf]) * f * kLeafLanes, chunks, f},
        query, &m_leafCentres[static_cast<std::size_t>(node.leaf) * f], m_leafRadii[node.leaf], scratch.bounds[q], squared};
    const SumBounds sums = screenLeaf(visit, LeafFindings{scratch.relative.data(), scratch.sums.data(), scratch.masks.data()});
    // The query is excluded by item number and not by distance 0, so exact duplicates of it remain
    // candidates.
    const int self = m_items[block.begin + q];
    if (!sums.valid) {
        // Too far out for single precision: every item in double precision.
        for (int t = 0; t < m; ++t) {
            const int place = node.begin + t;
            const double d = rowDistance(&m_rows[static_cast<std::size_t>(place) * f], query, f, squared);
            if (d <= scratch.bounds[q] && m_items[place] != self) block.add(q, d, d, m_items[place]);
        }
        return;
    }
    for (int c = 0; c < chunks; ++c) {
        // Each set bit is one item that passed the screening; mask &= mask - 1 clears the lowest.
        // Mask 10100 in binary yields lanes 2 and 4, which in chunk 1 are items kLeafLanes + 2 and
        // kLeafLanes + 4 of the leaf.
        for (std::uint32_t mask = scratch.masks[c]; mask != 0; mask &= mask - 1) {
            const int t = c * kLeafLanes + __builtin_ctz(mask);
            const float sum = scratch.sums[t];
            const int item = m_items[node.begin + t];
            // The bound is tested again because screening used its value from before this leaf,
            // and each add in this loop may have lowered it.
            if (sums.lower(sum) <= scratch.bounds[q] && item != self) block.add(q, sums.lower(sum), sums.upper(sum), item);
        }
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
        // A second visit would enter the same items twice, and a k-th distance counted from
        // doubles would be too small and shut out real neighbours.
        if (index == block.ownLeaf) return;  // searched first
        for (const int q : active) searchLeaf(node, q, block);
        return;
    }
    const int f = m_layout.features;
    // Both children's box distances for the queries from the group of the first active
    // one to the last, side by side (active is in ascending order).
    const int stride = block.columns.stride;
    // Rounds down to the start of a lane group: with 8 lanes and active queries 13 to 20, from is
    // 8 and count is 21 - 8 = 13.
    const int from = active.front() / kQueryLanes * kQueryLanes;
    // One buffer per depth, because the second pass still reads these distances after the
    // recursion for the first child has filled deeper ones.
    std::vector<double>& distances = scratch.boxDistances[depth];
    distances.resize(2 * static_cast<std::size_t>(stride));
    QueryColumns columns = block.columns;
    columns.values += from;
    columns.count = active.back() + 1 - from;
    const double* const first = &m_boxes[static_cast<std::size_t>(2 * node.first) * f];
    const double* const second = &m_boxes[static_cast<std::size_t>(2 * node.second) * f];
    boxDistances(columns, ChildBoxes{first, first + f, second, second + f}, m_layout.norm == TreeNorm::SquaredEuclidean,
                 distances.data() + from, distances.data() + stride + from);
    double firstSum = 0, secondSum = 0;
    for (const int q : active) {
        firstSum += distances[q];
        secondSum += distances[stride + q];
    }
    // The queries descend together, so one order serves them all: the child with the smaller
    // summed box distance, the first child on a tie.
    const int nearer = secondSum < firstSum ? 1 : 0;
    for (int pass = 0; pass < 2; ++pass) {
        const int side = pass == 0 ? nearer : 1 - nearer;
        std::vector<int>& next = scratch.active[depth + 1];
        next.clear();
        // The filter runs anew in each pass: bounds lowered in the nearer child can spare queries
        // the farther one. Going through active in order also keeps next ascending, as the range
        // computed above requires.
        for (const int q : active)
            if (distances[side * stride + q] <= scratch.bounds[q]) next.push_back(q);
        if (!next.empty()) search(side == 0 ? node.first : node.second, depth + 1, block);
    }
}

void NeighbourTree::leafCandidates(int leaf, int k, Scratch& scratch,
                                   std::vector<std::vector<NeighbourCandidate>>& found) const {
    const int f = m_layout.features;
    const Node& own = m_nodes[m_leaves[leaf]];
    const int m = own.end - own.begin;
    // Sized once, for this tree's depth and features, so a Scratch must stay with one tree.
    if (scratch.relative.empty()) {
        int mostChunks = 1;
        // Measured over the leaves rather than derived from leafSize, which a leaf of coinciding
        // items can exceed.
        for (int l = 0; l < leafCount(); ++l)
            mostChunks = std::max(mostChunks, m_leafFirstChunk[l + 1] - m_leafFirstChunk[l]);
        scratch.masks.resize(static_cast<std::size_t>(mostChunks));
        scratch.sums.resize(static_cast<std::size_t>(mostChunks) * kLeafLanes);
        scratch.relative.resize(static_cast<std::size_t>(f));
        // Full size from the start: search holds references to entries of these vectors across its
        // recursion, and growing them there would invalidate those.
        scratch.active.resize(static_cast<std::size_t>(m_depth) + 2);
        scratch.boxDistances.resize(static_cast<std::size_t>(m_depth) + 2);
    }
    // Only ever grows, so after a smaller leaf the entries from m on still hold an earlier leaf's
    // candidates; only the first m count.
    if (static_cast<int>(found.size()) < m) found.resize(m);
    if (static_cast<int>(scratch.nearest.size()) < m) scratch.nearest.resize(m);
    // Infinite until a query has its k nearest, so nothing is ruled out before then.
    scratch.bounds.assign(m, std::numeric_limits<double>::infinity());
    std::vector<int>& all = scratch.active[0];
    all.clear();
    for (int q = 0; q < m; ++q) {
        found[q].clear();
        scratch.nearest[q].clear();
        all.push_back(q);
    }
    const int stride = (m + kQueryLanes - 1) / kQueryLanes * kQueryLanes;
    // Turns the rows around, so that one feature of all queries lies side by side; the places from
    // m to stride are padding and stay 0.
    scratch.columns.assign(static_cast<std::size_t>(stride) * f, 0.0);
    const double* const rows = &m_rows[static_cast<std::size_t>(own.begin) * f];
    for (int q = 0; q < m; ++q)
        for (int d = 0; d < f; ++d) scratch.columns[static_cast<std::size_t>(d) * stride + q] = rows[static_cast<std::size_t>(q) * f + d];
    Block block{m_leaves[leaf], own.begin, k, rows, QueryColumns{scratch.columns.data(), stride, m, f}, scratch, found};
    // The leaf's own items first: every query starts with a near k-th distance.
    for (int q = 0; q < m; ++q) searchLeaf(own, q, block);
    search(0, 0, block);
    // Removes candidates taken in while the bound was still wider than its final value. A query
    // that never reached k items keeps an infinite bound and loses none.
    for (int q = 0; q < m; ++q) block.dropBeyondBound(q);
}

}  // namespace pxc
