#pragma once
// A k-d tree that gathers the candidates for each item's k nearest neighbours under
// the plain Euclidean or the sum of absolute differences of its coordinates.
//
// Built for searching every item of a large table in low dimensions: each node keeps
// the tight box of its items (so a query skips every node whose box lies beyond its
// current k-th distance), the coordinates of each leaf lie together, feature by
// feature, so a leaf's distances are computed side by side, and the items are asked
// for in the tree's own order, so consecutive queries meet the same leaves in the
// cache. The tree's distances only gather candidates: every item whose distance is
// within a small margin of the k-th smallest, so that rounding in a metric computed
// otherwise cannot lose an item it would keep.
#include <vector>

namespace pxc {

// One item found for a query and its distance (the tree's, or the metric's once
// replaced); ordered by distance, then item number.
struct NeighbourCandidate {
    double d;
    int j;
    bool operator<(const NeighbourCandidate& other) const { return d < other.d || (d == other.d && j < other.j); }
};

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

    // Per-thread working space of the search.
    struct Scratch {
        std::vector<double> nearest;  // the k smallest distances so far, largest on top
        std::vector<double> leafDistances;
    };
    // The candidates for the k nearest neighbours of the item at place `at` of order()
    // (the item itself left out): every item within the margin of the k-th smallest
    // tree distance, with its tree distance, in no particular order. Needs k < items.
    void candidates(int at, int k, Scratch& scratch, std::vector<NeighbourCandidate>& found) const;

private:
    struct Node {
        int begin;  // the node's items: places begin .. end - 1 of m_items
        int end;
        int first = -1;  // children (both or none)
        int second = -1;
    };
    struct Search;

    int build(int begin, int end, const std::vector<double>& coordinates);
    // The box of places begin .. end - 1 into m_boxes at `node`.
    void setBox(int node, int begin, int end, const std::vector<double>& coordinates);
    double boxDistance(int node, const double* query) const;
    void search(int node, Search& state) const;
    void searchLeaf(const Node& node, Search& state) const;

    NeighbourTreeLayout m_layout;
    std::vector<int> m_items;   // item at each place
    std::vector<Node> m_nodes;  // the root first
    std::vector<double> m_boxes;  // node n: lower corner at 2 n f, upper corner at (2 n + 1) f
    // Leaf by leaf, feature by feature: feature d of place p of a leaf from place b
    // with m items is at b f + d m + (p - b).
    std::vector<double> m_leafCoordinates;
    std::vector<double> m_rows;  // place p's coordinates at p f (the queries)
};

}  // namespace pxc
