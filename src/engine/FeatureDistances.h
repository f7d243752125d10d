#pragma once
// Distances between items given by feature vectors (one row of numbers per item):
// the metric, the optional standardisation of the columns, and one row of the
// distance matrix at a time, so a large matrix never has to be held whole.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ZeroDistancePairs.h"

namespace pxc {

enum class DistanceMetric { Euclidean, Manhattan, Chebyshev, Cosine, Correlation };

// "euclidean", "manhattan", ...; false for an unknown name.
bool distanceMetricFromName(std::string_view name, DistanceMetric& metric);
const char* distanceMetricName(DistanceMetric metric);
// "euclidean|manhattan|chebyshev|cosine|correlation"
std::string distanceMetricNames();

// Item i's feature f is values[i * features + f].
struct FeatureTable {
    int items = 0;
    int features = 0;
    std::vector<double> values;

    double at(int item, int feature) const {
        return values[static_cast<std::size_t>(item) * features + feature];
    }
};

// The pairs of items with the same value in every feature: at distance 0 under every
// metric.
ZeroDistancePairs identicalItems(const FeatureTable& table);

// Scales every column to mean 0 and (sample, n - 1) standard deviation 1; a constant
// column, and every column of a single item, becomes all 0. Any finite values, however
// large or small, give finite scores.
void standardizeColumns(FeatureTable& table);

// The rows of the distance matrix of a feature table under one metric. row() may be
// called from several threads at once. Finite features of any size give the distances
// of their definitions (no square overflows or underflows on the way); a distance is
// infinite only when it is beyond the range of double itself.
class DistanceRows {
public:
    DistanceRows(const FeatureTable& table, DistanceMetric metric);

    int items() const { return m_items; }
    // The item for which the metric is undefined (cosine: all features 0; correlation:
    // all features equal), or -1 when every item is fine.
    int undefinedItem() const { return m_undefinedItem; }
    // Distances from item i to items 0 .. items()-1; `row` gets items() values. The
    // diagonal is exactly 0, and d(i, j) == d(j, i) bit for bit.
    void row(int i, std::vector<double>& row) const;
    // The distance of one pair, the very value row(i) holds at j.
    double pair(int i, int j) const;
    // Coordinates (item-major, features() per item) on which the plain Euclidean
    // (Euclidean metric, cosine and correlation) or sum of absolute differences
    // (Manhattan) orders every item's neighbours as the metric does, up to rounding: the
    // features themselves, or for cosine and correlation each item scaled to unit length
    // (centred first for correlation), whose squared distance is twice the metric's.
    std::vector<double> searchCoordinates() const;
    int features() const { return m_features; }
    DistanceMetric metric() const { return m_metric; }
    // True when items i and j are stored bit for bit alike: every item's distance to i
    // is then the very value of its distance to j.
    bool storedAlike(int i, int j) const;
    // A hash of each item's stored values: equal for items stored alike.
    std::vector<std::uint64_t> storedHashes() const;

private:
    // Euclidean: keeps the items row by row when the table holds values so large or
    // so small that some sums of squares must be taken again.
    void prepareEuclidean(const FeatureTable& table);
    // The Euclidean distance of a pair summed in units of its largest difference.
    double pairEuclidean(int i, int j) const;

    int m_items = 0;
    int m_features = 0;
    DistanceMetric m_metric;
    // Column-major copy (feature f of item j at [f * items + j]): one row of distances
    // walks each feature's column once, and the sums of many pairs run side by side
    // while each pair keeps its own feature order. Cosine and correlation keep each
    // item scaled to its largest magnitude (and centred, for correlation).
    std::vector<double> m_columns;
    std::vector<double> m_norms;  // cosine and correlation: length of each stored item
    int m_undefinedItem = -1;
    std::vector<double> m_itemRows;  // Euclidean of extreme values: the table row by row
};

}  // namespace pxc
