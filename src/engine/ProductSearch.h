#pragma once
// Gathers the candidates for each item's k nearest neighbours under the plain
// Euclidean in many dimensions, where a tree no longer prunes: the squared distances of
// a block of queries to a block of items come from one matrix product,
// |x|^2 + |y|^2 - 2 x.y, which runs at the speed of the processor's multiply-add
// instead of one pair at a time. Those distances lose accuracy to cancellation, so
// they only gather: every item whose product distance lies within a bound on that
// rounding (plus the margin the tree keeps) of the k-th smallest, so that the exact
// distances, computed afterwards for the candidates alone, cannot miss an item.
#include <vector>

#include "engine/NeighbourTree.h"

namespace pxc {

struct ProductSearchLayout {
    int items = 0;
    int features = 0;
    int queryBlock = 256;  // queries searched together: their distances to a block of items fill one product
    int itemBlock = 512;   // items of one product
};

class ProductSearch {
public:
    // `coordinates`: item-major, layout.features per item.
    ProductSearch(const std::vector<double>& coordinates, const ProductSearchLayout& layout);

    int queryBlock() const { return m_layout.queryBlock; }

    // Per-thread working space.
    struct Scratch {
        std::vector<double> products;  // itemBlock x queryBlock, item by item per query
        std::vector<std::vector<double>> nearest;  // per query: its k smallest distances so far
        std::vector<double> bounds;
        std::vector<double> slack;  // per query: the bound on the rounding of its distances
    };

    // The candidates of queries first .. last - 1 (at most queryBlock() of them; the
    // query itself left out) into found[q - first]: every item within the bound of the
    // k-th smallest product distance, with that distance, in no particular order.
    // Needs k < items.
    void blockCandidates(int first, int last, int k, Scratch& scratch,
                         std::vector<std::vector<NeighbourCandidate>>& found) const;

private:
    ProductSearchLayout m_layout;
    // Centred and brought to units of the largest magnitude, item-major: the same
    // distances, smaller squared lengths, so less to lose to cancellation.
    std::vector<double> m_coordinates;
    std::vector<double> m_squaredLengths;
    int m_scaleExponent = 0;    // divided by 2^m_scaleExponent
    double m_longest = 0;       // the largest squared length
    double m_roundingUnit = 0;  // bound on the rounding of a distance per unit of squared length
};

}  // namespace pxc
