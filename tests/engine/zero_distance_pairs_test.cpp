// Pairs of distinct points at distance 0: found from the rows' zero entries as they go
// by, only when both entries of a pair are 0, reported by their first pairs by row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FeatureDistances.h"
#include "engine/ZeroDistancePairs.h"

namespace pxc {
namespace {

using Pairs = std::vector<std::pair<long, long>>;

// The pairs of a matrix given as text rows of values.
ZeroDistancePairs pairsOf(const std::vector<std::vector<double>>& rows, std::size_t firstFew = 5) {
    // The point count is fixed before the first row goes in. firstFew limits only the pairs that
    // are listed, not the pairs that are counted.
    ZeroDistanceFinder finder(static_cast<long>(rows.size()), firstFew);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::vector<long> zeros;
        // The zero on the diagonal is passed on like the others, so the finder itself must not
        // pair a point with itself. -0.0 compares equal to 0.0 and is collected too.
        for (std::size_t j = 0; j < rows[i].size(); ++j)
            if (rows[i][j] == 0.0) zeros.push_back(static_cast<long>(j));
        // Rows go in from top to bottom with 0-based numbers, while pairs come back 1-based: zeros
        // at (0, 1) and (1, 0) give the pair (1, 2).
        finder.addRow(static_cast<long>(i), zeros);
    }
    return finder.pairs();
}

TEST(ZeroDistancePairs, FoundWhenBothEntriesAreZero) {
    struct Case {
        const char* name;
        std::vector<std::vector<double>> rows;
        long long pairs;
        Pairs first;
    };
    // In one_entry_only, row 1 has a zero for point 2 but row 2 has none for point 1, so no pair
    // forms. In far_apart the pair is complete only when row 4 confirms the zero seen in row 1.
    const Case cases[] = {
        {"none", {{0, 1, 2}, {1, 0, 3}, {2, 3, 0}}, 0, {}},
        {"one_pair", {{0, 0, 2}, {0, 0, 3}, {2, 3, 0}}, 1, {{1, 2}}},
        {"three_copies", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 3, {{1, 2}, {1, 3}, {2, 3}}},
        {"one_entry_only", {{0, 0, 2}, {1, 0, 3}, {2, 3, 0}}, 0, {}},
        {"lower_entry_only", {{0, 1, 2}, {0, 0, 3}, {2, 3, 0}}, 0, {}},
        {"negative_zero", {{0, -0.0}, {-0.0, 0}}, 1, {{1, 2}}},
        {"far_apart", {{0, 1, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 0}}, 1, {{1, 4}}},
        {"single_point", {{0}}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZeroDistancePairs found = pairsOf(c.rows);
        EXPECT_EQ(found.pairs, c.pairs);
        EXPECT_EQ(found.first, c.first);
    }
}

// Pairs completed late (at the later row) still come out by their first point.
TEST(ZeroDistancePairs, FirstPairsAreTheFirstByRow) {
    // Points 1..6 all equal: 15 pairs, the first three (1,2), (1,3), (1,4).
    const std::vector<std::vector<double>> rows(6, std::vector<double>(6, 0.0));
    // The pair (2, 3) is complete at row 3, before (1, 4) at row 4, so a list in order of
    // completion would wrongly hold (2, 3) as its third pair.
    const ZeroDistancePairs found = pairsOf(rows, 3);
    EXPECT_EQ(found.pairs, 15);
    EXPECT_EQ(found.first, (Pairs{{1, 2}, {1, 3}, {1, 4}}));
    EXPECT_EQ(zeroDistanceWarning(found),
              "15 pairs of distinct points are at distance 0 (points 1 and 2, 1 and 3, 1 and 4, ...); the method "
              "never takes two points at distance 0 as neighbours, so exact duplicates end up unassigned");
}

TEST(ZeroDistancePairs, Warning) {
    // Without pairs the text is empty, so there is no sentence about 0 pairs.
    EXPECT_EQ(zeroDistanceWarning(ZeroDistancePairs{}), "");
    EXPECT_EQ(zeroDistanceWarning(ZeroDistancePairs{1, {{2, 7}}}),
              "1 pair of distinct points is at distance 0 (points 2 and 7); the method never takes two points at "
              "distance 0 as neighbours, so exact duplicates end up unassigned");
}

TEST(ZeroDistancePairs, IdenticalItemsOfAFeatureTable) {
    struct Case {
        const char* name;
        int features;
        std::vector<double> values;
        long long pairs;
        Pairs first;
    };
    // In two_groups the value 7 at items 1, 3 and 5 makes 3 pairs and the value 3 at items 2 and 4
    // makes 1, so 4 in all, listed by first item and not group by group.
    const Case cases[] = {
        {"distinct", 2, {1, 2, 2, 1, 1, 3}, 0, {}},
        {"one_copy", 2, {1, 2, 5, 5, 1, 2}, 1, {{1, 3}}},
        {"two_groups", 1, {7, 3, 7, 3, 7}, 4, {{1, 3}, {1, 5}, {2, 4}, {3, 5}}},
        {"differ_in_last_feature", 3, {1, 2, 3, 1, 2, 4}, 0, {}},
        {"no_items", 2, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeatureTable table;
        table.features = c.features;
        table.items = static_cast<int>(c.values.size()) / c.features;
        table.values = c.values;
        const ZeroDistancePairs found = identicalItems(table);
        EXPECT_EQ(found.pairs, c.pairs);
        EXPECT_EQ(found.first, c.first);
    }
}

}  // namespace
}  // namespace pxc
