#include "engine/ProductSearch.h"

#include <Eigen/Core>
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/UnitScale.h"

namespace pxc {

namespace {

using RowMajor = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

void dropBeyond(std::vector<NeighbourCandidate>& list, double bound) {
    list.erase(std::remove_if(list.begin(), list.end(), [bound](const NeighbourCandidate& c) { return c.d > bound; }),
               list.end());
}

}  // namespace

ProductSearch::ProductSearch(const std::vector<double>& coordinates, const ProductSearchLayout& layout)
    : m_layout(layout), m_coordinates(coordinates) {
    m_layout.queryBlock = std::max(1, layout.queryBlock);
    m_layout.itemBlock = std::max(1, layout.itemBlock);
    const std::size_t n = static_cast<std::size_t>(layout.items);
    const std::size_t f = static_cast<std::size_t>(layout.features);
    // Centring moves no distance; it shortens the items, and the rounding of
    // |x|^2 + |y|^2 - 2 x.y grows with their squared lengths. The rounding of a centred
    // coordinate is relative to the coordinate itself, so the bound below covers it.
    for (std::size_t d = 0; d < f; ++d) {
        double mean = 0;
        for (std::size_t j = 0; j < n; ++j) mean += coordinates[j * f + d];
        mean /= static_cast<double>(std::max<std::size_t>(n, 1));
        for (std::size_t j = 0; j < n; ++j) m_coordinates[j * f + d] -= mean;
    }
    // In units of the largest magnitude no square overflows, whatever the features.
    m_scaleExponent = scaleToUnit(m_coordinates.data(), m_coordinates.size()).exponent;
    m_squaredLengths.resize(n);
    for (std::size_t j = 0; j < n; ++j) {
        double squares = 0;
        for (std::size_t d = 0; d < f; ++d) squares += m_coordinates[j * f + d] * m_coordinates[j * f + d];
        m_squaredLengths[j] = squares;
        m_longest = std::max(m_longest, squares);
    }
    // Each of |x|^2, |y|^2 and x.y (in any order of summation, with or without fused
    // multiply-adds) is within f units of rounding of its exact value, measured against
    // the sum of the magnitudes of its terms, at most |x|^2 + |y|^2; the sums of the
    // three, the centring and the scaling add a few more. Twice that, to spare.
    m_roundingUnit = 2.0 * (3.0 * layout.features + 16.0) * std::numeric_limits<double>::epsilon();
}

void ProductSearch::blockCandidates(int first, int last, int k, Scratch& scratch,
                                    std::vector<std::vector<NeighbourCandidate>>& found) const {
    const int m = last - first;
    const int n = m_layout.items;
    const int itemBlock = m_layout.itemBlock;
    const Eigen::Map<const RowMajor> all(m_coordinates.data(), n, m_layout.features);
    scratch.products.resize(static_cast<std::size_t>(itemBlock) * m);
    if (static_cast<int>(found.size()) < m) found.resize(m);
    if (static_cast<int>(scratch.nearest.size()) < m) scratch.nearest.resize(m);
    scratch.bounds.assign(m, std::numeric_limits<double>::infinity());
    scratch.slack.resize(m);
    // The gathering margin in these units (squared distances divided by 4^exponent),
    // and values below the normal range that the scaling let go.
    const double absoluteMargin = std::ldexp(1e-12, -2 * m_scaleExponent) + std::ldexp(1.0, -900);
    for (int q = 0; q < m; ++q) {
        found[q].clear();
        scratch.nearest[q].clear();
        scratch.slack[q] = 2.0 * m_roundingUnit * (m_squaredLengths[first + q] + m_longest) + absoluteMargin;
    }
    const auto queries = all.middleRows(first, m);
    // From the queries' own place onwards, round to the start: a table in some order
    // gives each query near neighbours, and so a near bound, early.
    const int blocks = (n + itemBlock - 1) / itemBlock;
    const int ownBlock = first / itemBlock;
    for (int step = 0; step < blocks; ++step) {
        const int begin = ((ownBlock + step) % blocks) * itemBlock;
        const int count = std::min(itemBlock, n - begin);
        Eigen::Map<Eigen::MatrixXd> products(scratch.products.data(), count, m);
        products.noalias() = all.middleRows(begin, count) * queries.transpose();
        for (int q = 0; q < m; ++q) {
            const double* const column = products.data() + static_cast<std::size_t>(q) * count;
            const double own = m_squaredLengths[first + q];
            const int self = first + q - begin;
            std::vector<NeighbourCandidate>& list = found[q];
            std::vector<double>& nearest = scratch.nearest[q];
            double bound = scratch.bounds[q];
            for (int t = 0; t < count; ++t) {
                const double d = own + m_squaredLengths[begin + t] - 2.0 * column[t];
                if (!(d <= bound) || t == self) continue;
                list.push_back({d, begin + t});
                if (!keepSmallest(nearest, k, d)) continue;
                // An item is gathered when its product distance may still be within the
                // margin of the k-th exact one: the rounding of both on top.
                const double kth = nearest.front() + scratch.slack[q];
                bound = kth + kth * 1e-9 + absoluteMargin;
                // Drops what lies beyond the bound now, once in a while.
                if (list.size() > 4 * static_cast<std::size_t>(k) + 16) dropBeyond(list, bound);
            }
            scratch.bounds[q] = bound;
        }
    }
    for (int q = 0; q < m; ++q) dropBeyond(found[q], scratch.bounds[q]);
}

}  // namespace pxc
