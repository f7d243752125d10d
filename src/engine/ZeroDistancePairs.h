#pragma once
// Pairs of distinct points at distance 0. The method never takes two points at
// distance 0 as neighbours, so exact duplicates end up unassigned: whoever reads or
// writes a matrix passes each row's zero entries off the diagonal to one finder as
// the rows go by, and the pairs found are reported as a warning (the matrix stays
// valid).
#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pxc {

struct ZeroDistancePairs {
    long long pairs = 0;  // pairs of points i < j with d(i, j) = d(j, i) = 0
    // The first pairs by row, as 1-based point numbers (smaller first).
    std::vector<std::pair<long, long>> first;
};

class ZeroDistanceFinder {
public:
    explicit ZeroDistanceFinder(long points, std::size_t firstFew = 5);
    // The 0-based columns other than `row` where row `row` holds 0, in any order.
    // Rows come in increasing order. A pair counts when both of its entries are 0, as
    // only then neither point can take the other as a neighbour.
    void addRow(long row, const std::vector<long>& zeroColumns);
    const ZeroDistancePairs& pairs() const { return m_found; }

private:
    long m_points;
    std::size_t m_firstFew;
    // One bit per entry above the diagonal that is 0, made at the first one.
    std::vector<bool> m_upper;
    std::set<std::pair<long, long>> m_first;
    ZeroDistancePairs m_found;
};

// "" when there are none; else the warning, one line: "3 pairs of distinct points are
// at distance 0 (points 1 and 2, 1 and 7, 4 and 9); the method never takes two points
// at distance 0 as neighbours, so exact duplicates end up unassigned".
std::string zeroDistanceWarning(const ZeroDistancePairs& pairs);

}  // namespace pxc
