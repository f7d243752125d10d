// The feature table behind pxc distances and Import points on any text: every metric,
// with and without standardisation. For a table that reads, the matrix must hold no
// NaN, be symmetric bit for bit, have a zero diagonal and no negative value; an
// infinite distance must be one beyond the range of double (by a long double
// reference), every other distance close to that reference; the formatted rows must
// pass the matrix check; a refusal must say where and why.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "engine/FeatureDistances.h"
#include "files/DistanceMatrixFile.h"
#include "files/MatrixCheck.h"
#include "files/PointsFile.h"
#include "support/feature_reference.h"

using namespace pxc;

namespace {

// Tables are small here so that each input runs every metric quickly.
constexpr int kMaxItems = 64;

const DistanceMetric kMetrics[] = {DistanceMetric::Euclidean, DistanceMetric::Manhattan,
                                   DistanceMetric::Chebyshev, DistanceMetric::Cosine,
                                   DistanceMetric::Correlation};

using Values = pxctest::LongValues;
using pxctest::referenceDistance;

Values itemOf(const FeatureTable& table, int i) {
    Values v(table.features);
    for (int f = 0; f < table.features; ++f) v[f] = table.at(i, f);
    return v;
}

// How much the rounding of an item's mean can move its correlation: the item's size
// over the size of its deviations from the mean (features equal up to rounding have
// deviations of the order of that rounding, and no correlation to speak of).
long double centringCondition(const Values& item) {
    long double mean = 0, largest = 0, squares = 0;
    for (const long double v : item) mean += v, largest = std::max(largest, std::fabs(v));
    mean /= item.size();
    for (const long double v : item) squares += (v - mean) * (v - mean);
    return std::sqrt(static_cast<long double>(item.size())) * largest / std::sqrt(squares);
}

bool isUndefinedFor(const Values& item, DistanceMetric metric) {
    for (const long double v : item)
        if (metric == DistanceMetric::Cosine ? v != 0 : v != item.front()) return false;
    return true;
}

void checkMatrix(const FeatureTable& table, DistanceMetric metric, bool standardized) {
    const DistanceRows rows(table, metric);
    const int n = table.items;
    const bool angular = metric == DistanceMetric::Cosine || metric == DistanceMetric::Correlation;
    if (rows.undefinedItem() >= 0) {
        if (!angular) pxcfuzz::fail("an undefined item under a metric defined for all");
        if (!isUndefinedFor(itemOf(table, rows.undefinedItem()), metric))
            pxcfuzz::fail("an item called undefined whose metric has a value");
        return;
    }
    for (int i = 0; angular && i < n; ++i)
        if (isUndefinedFor(itemOf(table, i), metric)) pxcfuzz::fail("an undefined item was not reported");
    std::vector<std::vector<double>> matrix(n);
    for (int i = 0; i < n; ++i) rows.row(i, matrix[i]);
    bool finite = true;
    for (int i = 0; i < n; ++i) {
        if (matrix[i][i] != 0.0 || std::signbit(matrix[i][i])) pxcfuzz::fail("diagonal not 0");
        for (int j = 0; j < n; ++j) {
            const double d = matrix[i][j];
            if (std::memcmp(&d, &matrix[j][i], sizeof d) != 0) pxcfuzz::fail("not symmetric bit for bit");
            if (std::isnan(d)) pxcfuzz::fail("NaN distance");
            if (d < 0) pxcfuzz::fail("negative distance");
            if (i == j) continue;
            const long double expected = referenceDistance(itemOf(table, i), itemOf(table, j), metric);
            if (std::isinf(d)) {
                finite = false;
                if (expected < DBL_MAX * 0.999L) pxcfuzz::fail("infinite distance within the range of double");
                continue;
            }
            // Standardised features and 1 - cos are of the order of 1: their rounding is
            // absolute. Other distances are relative to their size.
            long double tolerance = 1e-9L * std::fabs(expected) + (angular || standardized ? 1e-9L : 1e-300L);
            if (metric == DistanceMetric::Correlation)
                tolerance += 1e-12L * (centringCondition(itemOf(table, i)) + centringCondition(itemOf(table, j)));
            if (!(std::fabs(d - expected) <= tolerance)) pxcfuzz::fail("distance far from its definition");
        }
    }
    if (!finite) return;
    // The file written from these rows is a valid matrix.
    std::string text;
    std::vector<char> buffer(matrixRowCapacity(n));
    for (int i = 0; i < n; ++i) text.append(buffer.data(), formatMatrixRow(matrix[i], buffer.data()));
    const MatrixCheckResult check = checkMatrixText(text);
    if (!check.valid()) pxcfuzz::fail("written matrix refused by the check: " + check.reason());
}

// Each column against mean and sample standard deviation in long double: scores of
// the order of 1, so the rounding allowed is absolute, and larger by the column's size
// over its spread (the rounding of the mean in double moves every score by that).
void checkStandardized(const FeatureTable& table, const FeatureTable& standardized) {
    const int n = table.items;
    for (int f = 0; f < table.features; ++f) {
        long double mean = 0, squares = 0;
        bool constant = true;
        for (int i = 0; i < n; ++i) {
            mean += table.at(i, f);
            constant = constant && table.at(i, f) == table.at(0, f);
        }
        mean /= n;
        long double largest = 0;
        for (int i = 0; i < n; ++i) {
            squares += (table.at(i, f) - mean) * (table.at(i, f) - mean);
            largest = std::max(largest, std::fabs(static_cast<long double>(table.at(i, f))));
        }
        const long double sd = n > 1 ? std::sqrt(squares / (n - 1)) : 0;
        const long double tolerance = 1e-9L + (sd > 0 ? 1e-12L * largest / sd : 0);
        for (int i = 0; i < n; ++i) {
            const double z = standardized.at(i, f);
            const long double expected = n > 1 && !constant ? (table.at(i, f) - mean) / sd : 0;
            if (!std::isfinite(z) || !(std::fabs(z - expected) <= tolerance))
                pxcfuzz::fail("a standardised value far from its definition");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = pxcfuzz::asText(data, size);
    PointsTable points;
    PointsError error;
    if (!readPointsText(text, kMaxItems, points, error)) {
        if (error.message.empty()) pxcfuzz::fail("a refusal without a reason");
        if (error.message.size() > 400) pxcfuzz::fail("a refusal of more than 400 bytes");
        return 0;
    }
    const FeatureTable& table = points.table;
    if (table.items < 1 || table.features < 1 ||
        table.values.size() != static_cast<std::size_t>(table.items) * table.features ||
        points.itemLines.size() != static_cast<std::size_t>(table.items))
        pxcfuzz::fail("a table that does not hold its items");
    for (const double v : table.values)
        if (!std::isfinite(v)) pxcfuzz::fail("a value that is not finite was read");
    FeatureTable standardized = table;
    standardizeColumns(standardized);
    checkStandardized(table, standardized);
    for (const DistanceMetric metric : kMetrics) {
        checkMatrix(table, metric, false);
        checkMatrix(standardized, metric, true);
    }
    return 0;
}
