/*
 * A zero above the diagonal sets a bit; its mirror below, met in a later row, finds that bit and
 * counts the pair, so rows must come in increasing order. The count and the first few pairs then
 * make up the warning text.
 */
#include "engine/ZeroDistancePairs.h"

#include <algorithm>
#include <iterator>

namespace pxc {

ZeroDistanceFinder::ZeroDistanceFinder(long points, std::size_t firstFew)
    : m_points(points), m_firstFew(firstFew) {}

void ZeroDistanceFinder::addRow(long row, const std::vector<long>& zeroColumns) {
    // Entry (i, j), i < j, at bit i * n - i * (i + 1) / 2 + (j - i - 1).
    const auto bit = [n = static_cast<std::size_t>(m_points)](std::size_t i, std::size_t j) {
        // With n = 4, (0, 1) is bit 0, (1, 2) bit 3 and (2, 3) bit 5, the last.
        return i * n - i * (i + 1) / 2 + (j - i - 1);
    };
    for (const long column : zeroColumns) {
        if (column == row || column < 0 || column >= m_points) continue;
        const auto i = static_cast<std::size_t>(std::min(row, column));
        const auto j = static_cast<std::size_t>(std::max(row, column));
        if (column > row) {
            // The last entry's bit plus one gives n (n - 1) / 2 bits.
            if (m_upper.empty()) m_upper.assign(bit(m_points - 2, m_points - 1) + 1, false);
            m_upper[bit(i, j)] = true;
        } else if (!m_upper.empty() && m_upper[bit(i, j)]) {
            ++m_found.pairs;
            const std::pair<long, long> pair{static_cast<long>(i) + 1, static_cast<long>(j) + 1};
            // Pairs turn up by their larger point, (2, 3) before (1, 4), so a full set still
            // admits a pair smaller than its last.
            if (m_first.size() == m_firstFew && (m_first.empty() || !(pair < *m_first.rbegin()))) continue;
            m_first.insert(pair);
            if (m_first.size() > m_firstFew) m_first.erase(std::prev(m_first.end()));
            m_found.first.assign(m_first.begin(), m_first.end());
        }
    }
}

std::string zeroDistanceWarning(const ZeroDistancePairs& pairs) {
    if (pairs.pairs == 0) return "";
    std::string text = pairs.pairs == 1 ? "1 pair of distinct points is"
                                        : std::to_string(pairs.pairs) + " pairs of distinct points are";
    text += " at distance 0 (points ";
    for (std::size_t k = 0; k < pairs.first.size(); ++k)
        text += (k ? ", " : "") + std::to_string(pairs.first[k].first) + " and " + std::to_string(pairs.first[k].second);
    // The count goes on after the kept pairs reach their limit; the dots stand for the rest.
    if (static_cast<long long>(pairs.first.size()) < pairs.pairs) text += ", ...";
    return text + "); the method never takes two points at distance 0 as neighbours, so exact duplicates end up "
                  "unassigned";
}

}  // namespace pxc
