// Each item's k nearest neighbours from its features against a literal search over all
// pairs (every distance of the matrix, sorted): every metric, tables full of equal
// distances and exact duplicates, on the k-d tree (at any number of features) and on
// the search over all pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/NearestNeighbours.h"
#include "gaussian_table.h"

namespace pxc {
namespace {

// The rule written out: all other items sorted by (distance, item number), the first k.
NeighbourLists literalNeighbours(const DistanceRows& rows, int k) {
    NeighbourLists lists;
    lists.points = rows.items();
    lists.k = k;
    std::vector<double> row;
    for (int i = 0; i < rows.items(); ++i) {
        rows.row(i, row);
        std::vector<std::pair<double, int>> all;
        for (int j = 0; j < rows.items(); ++j)
            if (j != i) all.push_back({row[j], j});
        std::sort(all.begin(), all.end());
        for (int r = 0; r < k; ++r) {
            lists.index.push_back(all[r].second);
            lists.distance.push_back(all[r].first);
        }
    }
    return lists;
}

// Items on a coarse integer grid (many equal distances), some of them repeated exactly.
FeatureTable gridTable(int items, int features, unsigned seed) {
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> coordinate(-3, 3);
    FeatureTable table;
    table.items = items;
    table.features = features;
    for (int i = 0; i < items; ++i) {
        if (i % 7 == 3) {  // an exact duplicate of an earlier item
            const int of = static_cast<int>(engine() % i);
            for (int f = 0; f < features; ++f) table.values.push_back(table.at(of, f));
            continue;
        }
        for (int f = 0; f < features; ++f) table.values.push_back(coordinate(engine));
    }
    return table;
}

// Two rows repeated many times among scattered items: item i takes the first row when
// i % period < firstCopies, the second when below firstCopies + secondCopies. Long runs
// of equal distances, decided by item number alone; copies beyond the first k + 1 of a
// row are no one's neighbour.
struct Repeats {
    std::vector<double> first, second;
    int period, firstCopies, secondCopies;
};

FeatureTable copiesTable(int items, unsigned seed, const Repeats& repeats) {
    std::mt19937 engine(seed);
    std::normal_distribution<double> scatter(0.0, 3.0);
    FeatureTable table;
    table.items = items;
    table.features = static_cast<int>(repeats.first.size());
    for (int i = 0; i < items; ++i) {
        const int phase = i % repeats.period;
        if (phase < repeats.firstCopies) {
            table.values.insert(table.values.end(), repeats.first.begin(), repeats.first.end());
        } else if (phase < repeats.firstCopies + repeats.secondCopies) {
            table.values.insert(table.values.end(), repeats.second.begin(), repeats.second.end());
        } else {
            for (int f = 0; f < table.features; ++f) table.values.push_back(scatter(engine));
        }
    }
    return table;
}

// Two points, each repeated more often than a leaf of the tree holds.
const Repeats kTwoPoints{{1.0, 2.0, 3.0}, {-2.0, 0.5, 4.0}, 5, 2, 2};
// One row and three times it (the same direction: alike for cosine up to rounding).
const Repeats kRowAndThriceIt{{0.5, -1.25, 2.0, 3.0}, {1.5, -3.75, 6.0, 9.0}, 6, 3, 2};

FeatureTable gaussianTable(int items, int features, unsigned seed) {
    return testing::gaussianTable(items, features, seed, 4.0);
}

// Every value multiplied by `scale` and moved by `offset`: far from the origin single
// precision keeps none of the gaps between near items unless it is taken relative to a
// leaf's centre; at the ends of the range of double their squares would overflow or
// vanish.
FeatureTable scaled(FeatureTable table, double scale, double offset) {
    for (double& v : table.values) v = v * scale + offset;
    return table;
}

const DistanceMetric kMetrics[] = {DistanceMetric::Euclidean, DistanceMetric::Manhattan, DistanceMetric::Chebyshev,
                                   DistanceMetric::Cosine, DistanceMetric::Correlation};

struct TableCase {
    const char* name;
    FeatureTable table;
    int k;
};

TEST(NearestNeighbours, FollowTheRuleOnEveryMetricWithTiesAndDuplicates) {
    const std::vector<TableCase> cases = {
        {"grid 2-D", gridTable(300, 2, 1), 5},
        {"grid 3-D", gridTable(250, 3, 2), 10},
        {"grid 5-D, k = 1", gridTable(200, 5, 3), 1},
        {"gaussian 4-D", gaussianTable(400, 4, 4), 7},
        {"gaussian 20-D", gaussianTable(150, 20, 5), 6},
        {"gaussian 100-D", gaussianTable(150, 100, 18), 6},
        {"grid 17-D, equal distances across leaves", gridTable(230, 17, 10), 9},
        {"gaussian 24-D, far from the origin", scaled(gaussianTable(120, 24, 11), 1e-3, 1e6), 5},
        {"three tight groups far apart, 20-D", testing::gaussianTable(150, 20, 14, 1e7), 6},
        {"gaussian 18-D, huge values", scaled(gaussianTable(90, 18, 12), 1e300, 0), 4},
        {"gaussian 18-D, tiny values", scaled(gaussianTable(90, 18, 13), 1e-300, 0), 4},
        {"gaussian 10-D, far from the origin", scaled(gaussianTable(300, 10, 15), 1e-3, 1e6), 8},
        {"gaussian 8-D, huge values", scaled(gaussianTable(120, 8, 16), 1e300, 0), 5},
        {"gaussian 6-D, tiny values", scaled(gaussianTable(120, 6, 17), 1e-300, 0), 5},
        {"k = items - 1", gaussianTable(12, 3, 6), 11},
        {"two points repeated, k below the copies", copiesTable(150, 8, kTwoPoints), 12},
        {"two points repeated, k above the copies", copiesTable(150, 9, kTwoPoints), 70},
        {"one row and three times it, hundreds of copies", copiesTable(420, 19, kRowAndThriceIt), 4},
    };
    for (const TableCase& c : cases) {
        for (DistanceMetric metric : kMetrics) {
            const DistanceRows rows(c.table, metric);
            if (rows.undefinedItem() >= 0) continue;  // an all-zero grid item under cosine
            const NeighbourLists expected = literalNeighbours(rows, c.k);
            // Leaves of one or a few items put equal distances in different leaves
            // (leaves of up to 70 end in part of a chunk of the vector kernels), and
            // three threads split the items where two do not.
            for (const int leafItems : {1, 3, 70}) {
                for (int threads : {1, 2, 3}) {
                    NeighbourSearchSettings settings;
                    settings.k = c.k;
                    settings.threads = threads;
                    settings.leafItems = leafItems;
                    const NeighbourLists found = exactNeighbours(rows, settings);
                    EXPECT_EQ(found.index, expected.index)
                        << c.name << ", " << distanceMetricName(metric) << ", " << exactSearchMethod(rows)
                        << ", leaves of " << leafItems << ", " << threads << " threads";
                    EXPECT_EQ(found.distance, expected.distance) << c.name << ", " << distanceMetricName(metric);
                }
            }
            for (int threads : {1, 3}) {
                NeighbourSearchSettings settings;
                settings.k = c.k;
                settings.threads = threads;
                const NeighbourLists byRows = exactNeighboursByRows(rows, settings);
                EXPECT_EQ(byRows.index, expected.index) << c.name << ", " << distanceMetricName(metric);
            }
        }
    }
}

TEST(NearestNeighbours, DuplicatesAreNeighboursAtDistanceZero) {
    FeatureTable table;
    table.items = 4;
    table.features = 2;
    table.values = {0, 0, 5, 5, 0, 0, 0, 0};  // items 0, 2 and 3 coincide
    NeighbourSearchSettings settings;
    settings.k = 2;
    const NeighbourLists found = exactNeighbours(DistanceRows(table, DistanceMetric::Euclidean), settings);
    EXPECT_EQ(found.index, (std::vector<int>{2, 3, 0, 2, 0, 3, 0, 2}));
    EXPECT_EQ(found.distance[0], 0.0);
    EXPECT_EQ(found.distance[1], 0.0);
}

TEST(NearestNeighbours, ApproximateSearchReportsItsRecall) {
    const FeatureTable table = gaussianTable(600, 6, 7);
    for (DistanceMetric metric : {DistanceMetric::Euclidean, DistanceMetric::Cosine}) {
        const DistanceRows rows(table, metric);
        NeighbourSearchSettings settings;
        settings.k = 8;
        const NeighbourLists found = approximateNeighbours(rows, settings);
        const RecallSample all = measureRecall(rows, found, 600);
        EXPECT_EQ(all.items, 600);
        EXPECT_GT(all.recall, 0.9) << distanceMetricName(metric);
        EXPECT_LE(all.recall, 1.0);
        // Each list is ordered by the metric's own distances.
        for (int i = 0; i < found.points; ++i)
            for (int r = 1; r < found.k; ++r) EXPECT_LE(found.distanceTo(i, r - 1), found.distanceTo(i, r));
        // Exact lists have a recall of 1.
        EXPECT_EQ(measureRecall(rows, exactNeighbours(rows, settings), 50).recall, 1.0);
    }
    EXPECT_FALSE(approximateSearchServes(DistanceMetric::Manhattan));
}

}  // namespace
}  // namespace pxc
