#pragma once
// A k-d tree that gathers the candidates for each item's k nearest neighbours under
// the plain Euclidean or the sum of absolute differences of its coordinates.
//
// Built for searching every item of a large table: each node keeps
// the tight box of its items (so a query skips every node whose box lies beyond its
// current k-th distance), and the items of a leaf are searched together, leaf after
// leaf in the tree's order, so a leaf they meet is read from memory once for all of
// them. A leaf's distances are computed in single precision, sixteen items side by side
// (TreeKernels), each with bounds that cover the rounding: an item is gathered when its
// lower bound is within reach, the k-th smallest upper bound limits the search. These
// distances only gather candidates: every item whose distance is within a small margin
// of the k-th smallest, so that rounding in a metric computed otherwise cannot lose an
// item it would keep.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/TreeKernels.h"

namespace pxc {

// One item found for a query and its distance (a bound of the search's, or the
// metric's once replaced); ordered by distance, then item number.
struct NeighbourCandidate {
    double d;
    int j;
    bool operator<(const NeighbourCandidate& other) const { return d < other.d || (d == other.d && j < other.j); }
};

// Adds d to `nearest`, a max-heap of the k smallest distances seen so far (its front
// the k-th); true when it holds k of them.
inline bool keepSmallest(std::vector<double>& nearest, int k, double d) {
    if (static_cast<int>(nearest.size()) < k) {
        nearest.push_back(d);
        std::push_heap(nearest.begin(), nearest.end());
    } else if (d < nearest.front()) {
        std::pop_heap(nearest.begin(), nearest.end());
        nearest.back() = d;
        std::push_heap(nearest.begin(), nearest.end());
    }
    return static_cast<int>(nearest.size()) == k;
}

enum class TreeNorm { SquaredEuclidean, Manhattan };

struct NeighbourTreeLayout {
    int items = 0;
    int features = 0;
    TreeNorm norm = TreeNorm::SquaredEuclidean;
    int leafSize = 32;  // a leaf holds at most this many items, unless they all coincide
};

class NeighbourTree {
public:
    // `coordinates`: item-major, layout.features per item.
    NeighbourTree(const std::vector<double>& coordinates, const NeighbourTreeLayout& layout);

    // The items in the tree's order: the order to ask for them in.
    const std::vector<int>& order() const { return m_items; }

    // The leaves, in the tree's order: leaf l holds the items at places
    // leafBegin(l) .. leafBegin(l + 1) - 1 of order().
    int leafCount() const { return static_cast<int>(m_leaves.size()); }
    int leafBegin(int leaf) const { return leaf < leafCount() ? m_nodes[m_leaves[leaf]].begin : m_layout.items; }

    // Per-thread working space of the search.
    struct Scratch {
        std::vector<float> relative;        // the query minus a leaf's centre, in single precision
        std::vector<float> sums;           // per item of a leaf: its single-precision distance
        std::vector<std::uint32_t> masks;  // per chunk of a leaf: the items that may be within the bound
        std::vector<std::vector<double>> nearest;  // per query: its k smallest distances so far
        std::vector<double> bounds;
        std::vector<std::vector<int>> active;      // per depth: the queries a node serves
        std::vector<std::vector<double>> boxDistances;  // per depth: both children's, per query
        std::vector<double> columns;                     // the block's queries, feature by feature
    };
    // The candidates for the k nearest neighbours of each item of a leaf (the item
    // itself left out) into found[t] for the item at place leafBegin(leaf) + t: every
    // item that may be within the margin of the k-th smallest tree distance, with a
    // lower bound of its tree distance, in no particular order. The leaf's items are
    // searched together, so a leaf they all meet is read once for all of them. Needs
    // k < items.
    void leafCandidates(int leaf, int k, Scratch& scratch, std::vector<std::vector<NeighbourCandidate>>& found) const;

private:
    struct Node {
        int begin;  // the node's items: places begin .. end - 1 of m_items
        int end;
        int first = -1;  // children (both or none)
        int second = -1;
        int leaf = -1;  // a leaf's place in m_leaves
    };
    struct Block;

    int build(int begin, int end, int depth, const std::vector<double>& coordinates);
    // The box of places begin .. end - 1 into m_boxes at `node`.
    void setBox(int node, int begin, int end, const std::vector<double>& coordinates);
    // Leaf l's centre, radius and single-precision chunks.
    void storeLeaf(int leaf);
    void search(int node, int depth, Block& block) const;
    // Compares query q of the block with every item of a leaf.
    void searchLeaf(const Node& node, int q, Block& block) const;

    NeighbourTreeLayout m_layout;
    std::vector<int> m_items;   // item at each place
    std::vector<Node> m_nodes;  // the root first
    std::vector<int> m_leaves;  // the leaf nodes in the tree's order
    int m_depth = 0;            // the most levels from the root to a leaf
    std::vector<double> m_boxes;  // node n: lower corner at 2 n f, upper corner at (2 n + 1) f
    // Leaf l's items relative to its centre, in single precision, from chunk
    // m_leafFirstChunk[l] on (LeafChunks' layout).
    AlignedFloats m_leafChunks;
    std::vector<int> m_leafFirstChunk;  // per leaf, and the total after the last
    std::vector<double> m_leafCentres;  // leaf l's centre at l f
    std::vector<double> m_leafRadii;    // the largest gap of an item's coordinate to the centre
    std::vector<double> m_rows;  // place p's coordinates at p f (the queries)
};

}  // namespace pxc
