// Distances of feature vectors whose values are far beyond the usual sizes: every
// metric, with and without standardisation, against the definitions computed here in
// long double (whose exponent range holds the square of any double), and the matrix
// rules (symmetric bit for bit, diagonal 0, no negative value).
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <cmath>
#include <string>
#include <vector>

#include "engine/FeatureDistances.h"
#include "support/feature_reference.h"

namespace pxc {
namespace {

// Checks standardizeColumns and DistanceRows against definitions recomputed in long double, on
// values whose squares leave the range of double. Each case is held twice, as a FeatureTable and
// as reference rows; both are standardised separately when asked, and then every pair of items is
// compared. Two shorter tests pin results known by hand and the items for which a metric has no
// value. All this needs the wide exponent range asserted here: the square of a value near 2^1024
// is near 2^2048, which leaves ample room for sums.
static_assert(LDBL_MAX_EXP >= 4 * DBL_MAX_EXP, "the reference needs a long double wider than double");

using pxctest::referenceDistance;
using Rows = std::vector<pxctest::LongValues>;

// Works on its own copy and needs at least one row. The deviation divides by n - 1: a column 1, 3
// has mean 2 and deviation sqrt(2), and becomes -0.7071, 0.7071.
Rows standardizedReference(Rows rows) {
    const std::size_t n = rows.size();
    for (std::size_t f = 0; f < rows[0].size(); ++f) {
        long double mean = 0, squares = 0;
        for (const auto& r : rows) mean += r[f];
        mean /= n;
        for (const auto& r : rows) squares += (r[f] - mean) * (r[f] - mean);
        const long double sd = n > 1 ? std::sqrt(squares / (n - 1)) : 0;
        // A column without spread, or a table of one row, becomes 0 instead of being divided by
        // zero.
        for (auto& r : rows) r[f] = sd > 0 ? (r[f] - mean) / sd : 0;
    }
    return rows;
}

// Each case names its metrics because an item of zeros, as in "subnormal", has no cosine or
// correlation distance, and the test counts an undefined item as a failure.
struct ExtremeCase {
    const char* name;
    std::vector<std::vector<double>> items;
    std::vector<DistanceMetric> metrics;
};

const std::vector<DistanceMetric> kAll = {DistanceMetric::Euclidean, DistanceMetric::Manhattan,
                                          DistanceMetric::Chebyshev, DistanceMetric::Cosine,
                                          DistanceMetric::Correlation};

// 64 features of about the size of `scale`, different in every item.
std::vector<double> spread(double scale, int item) {
    // The factor lies between 0.5 and 2.5, so no feature is zero and all of them keep the sign of
    // scale.
    std::vector<double> values;
    for (int f = 0; f < 64; ++f) values.push_back(scale * (1.5 + std::sin(f * 1.3 + item * 7.1)));
    return values;
}

std::vector<ExtremeCase> extremeCases() {
    const double tiny = 4.9406564584124654e-324;  // the smallest subnormal
    // At 1e200 a square would be 1e400, above the largest double of about 1.8e308; at 1e-200 it
    // would be 1e-400, below the smallest subnormal. Plain sums of squares in double would end as
    // infinity or 0.
    return {
        {"huge_cosine", {{1e200, 1e200, 3e199}, {1e200, 0, -1e199}, {0, 1e200, 2e200}}, kAll},
        {"largest_doubles", {{DBL_MAX, DBL_MAX / 2}, {DBL_MAX / 4, DBL_MAX / 8}, {0, DBL_MAX / 3}}, {DistanceMetric::Cosine, DistanceMetric::Correlation}},
        {"opposite_huge", {{1e300, -1e300}, {-1e300, 1e300}, {3e299, 1e300}}, kAll},
        {"many_features_near_the_top", {spread(1e306, 0), spread(-1e306, 1), spread(5e305, 2)}, kAll},
        {"many_features_near_the_bottom", {spread(1e-306, 0), spread(-1e-306, 1), spread(5e-306, 2)}, kAll},
        {"near_1e-200", {{1e-200, 2e-200}, {3e-200, 1e-200}, {-1e-200, 5e-201}}, kAll},
        {"subnormal", {{tiny, 0}, {0, 3 * tiny}, {1e-310, 2e-310}, {0, 0}}, {DistanceMetric::Euclidean, DistanceMetric::Manhattan, DistanceMetric::Chebyshev}},
        {"huge_and_tiny_in_one_table", {{1e300, 1e-300}, {1e300, 0}, {-1e-300, 1e-300}, {0, 0}},
         {DistanceMetric::Euclidean, DistanceMetric::Manhattan, DistanceMetric::Chebyshev}},
        {"ordinary", {{1.5, -2, 0.25}, {0, 3e-3, 7}, {-4.125, 8, 1e3}}, kAll},
    };
}

// Within a few units in the last place of the reference. Cosine and correlation are
// 1 - cos, and standardised values are of the order of 1: their rounding is absolute,
// about that of 1.
void expectClose(double value, long double expected, bool absolute) {
    // A distance of 5 may be off by 5e-14. For subnormal results the relative part all but
    // vanishes, and 1e-323 leaves about two of the smallest steps a double can take.
    const long double tolerance = 1e-14L * std::fabs(expected) + (absolute ? 1e-14L : 1e-323L);
    EXPECT_LE(std::fabs(value - expected), tolerance) << value << " against " << static_cast<double>(expected);
}

TEST(FeatureDistances, ExtremeValuesGiveTheDistancesOfTheDefinitions) {
    for (const ExtremeCase& c : extremeCases()) {
        for (const bool standardize : {false, true}) {
            for (const DistanceMetric metric : c.metrics) {
                SCOPED_TRACE(std::string(c.name) + " " + distanceMetricName(metric) +
                             (standardize ? " standardised" : ""));
                FeatureTable table;
                table.items = static_cast<int>(c.items.size());
                // The width is taken from the first item, so all items of a case must have the
                // same number of features.
                table.features = static_cast<int>(c.items[0].size());
                Rows reference;
                for (const auto& item : c.items) {
                    table.values.insert(table.values.end(), item.begin(), item.end());
                    reference.emplace_back(item.begin(), item.end());
                }
                if (standardize) {
                    standardizeColumns(table);
                    reference = standardizedReference(reference);
                    // Values lie item after item: with 3 features, k = 4 is item 1, feature 1.
                    for (std::size_t k = 0; k < table.values.size(); ++k)
                        expectClose(table.values[k], reference[k / table.features][k % table.features], true);
                }
                const DistanceRows rows(table, metric);
                std::vector<std::vector<double>> matrix(table.items);
                // All rows are gathered before any check, because the symmetry check at row i also
                // reads row j.
                for (int i = 0; i < table.items; ++i) rows.row(i, matrix[i]);
                for (int i = 0; i < table.items; ++i) {
                    EXPECT_EQ(matrix[i][i], 0.0);
                    for (int j = 0; j < table.items; ++j) {
                        SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
                        // Comparing bytes is stricter than ==, which would take 0.0 and -0.0 as
                        // equal.
                        EXPECT_EQ(std::memcmp(&matrix[i][j], &matrix[j][i], sizeof(double)), 0);
                        // This also fails for NaN, since no comparison with NaN holds.
                        EXPECT_GE(matrix[i][j], 0.0);
                        if (i == j) continue;
                        const long double expected = referenceDistance(reference[i], reference[j], metric);
                        if (rows.undefinedItem() >= 0) {
                            ADD_FAILURE() << "item " << rows.undefinedItem() << " called undefined";
                        } else if (expected > DBL_MAX) {
                            // Reached by the Manhattan distance of the first two items near the
                            // top: 64 differences averaging about 3e306 add up to about 1.9e308,
                            // more than a double can hold.
                            EXPECT_TRUE(std::isinf(matrix[i][j]));
                        } else {
                            expectClose(matrix[i][j], expected,
                                        standardize || metric == DistanceMetric::Cosine ||
                                            metric == DistanceMetric::Correlation);
                        }
                    }
                }
            }
        }
    }
}

TEST(FeatureDistances, HugeCosineAndStandardisedLimitsOfDouble) {
    // Items 0 and 1 are (1e200, 1e200) and (1e200, 0), 45 degrees apart, so the distance is 1 -
    // 0.7071 = 0.2929 whatever the scale.
    FeatureTable cosine{3, 2, {1e200, 1e200, 1e200, 0, 0, 1e200}};
    std::vector<double> row;
    DistanceRows(cosine, DistanceMetric::Cosine).row(0, row);
    EXPECT_NEAR(row[1], 1 - std::sqrt(0.5), 1e-15);

    // The mean is 0 and the deviation sqrt(2) * 1e308, which still fits a double although the
    // squares do not. The values become 0.7071 and -0.7071, a distance of 1.4142 apart.
    FeatureTable extremes{2, 1, {1e308, -1e308}};
    standardizeColumns(extremes);
    DistanceRows(extremes, DistanceMetric::Euclidean).row(0, row);
    EXPECT_NEAR(row[1], std::sqrt(2.0), 1e-15);
}

// Only an item whose metric truly has no value is called undefined, at any scale.
TEST(FeatureDistances, UndefinedItemsAtAnyScale) {
    struct Case {
        const char* name;
        std::vector<double> values;  // two items of two features
        DistanceMetric metric;
        // Index of the item expected to have no value, or -1 when both have one.
        int undefined;
    };
    // Cosine has no value for an item of length zero, correlation for one whose features are all
    // equal. Tiny is not zero: (1e-300, 2e-300) still varies. For (1e308, 1e308) the plain sum
    // passes the range of double, yet the item must still be recognised as constant.
    const Case cases[] = {
        {"cosine_tiny", {1e-200, 1e-200, 1e-300, 0}, DistanceMetric::Cosine, -1},
        {"cosine_subnormal", {5e-324, 0, 0, 1e-320}, DistanceMetric::Cosine, -1},
        {"cosine_zero", {1, 2, 0, 0}, DistanceMetric::Cosine, 1},
        {"correlation_tiny", {1e-300, 2e-300, 1, 3}, DistanceMetric::Correlation, -1},
        {"correlation_huge", {1e308, -1e308, 1, 3}, DistanceMetric::Correlation, -1},
        {"correlation_equal", {1, 3, 0.1, 0.1}, DistanceMetric::Correlation, 1},
        {"correlation_equal_huge", {1e308, 1e308, 0.1, 0.2}, DistanceMetric::Correlation, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DistanceRows(FeatureTable{2, 2, c.values}, c.metric).undefinedItem(), c.undefined);
    }
}

}  // namespace
}  // namespace pxc
