#include "engine/FeatureDistances.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/UnitScale.h"

namespace pxc {

namespace {

struct MetricName {
    DistanceMetric metric;
    const char* name;
};

const MetricName kMetricNames[] = {
    {DistanceMetric::Euclidean, "euclidean"}, {DistanceMetric::Manhattan, "manhattan"},
    {DistanceMetric::Chebyshev, "chebyshev"}, {DistanceMetric::Cosine, "cosine"},
    {DistanceMetric::Correlation, "correlation"},
};

bool isAngular(DistanceMetric metric) {
    return metric == DistanceMetric::Cosine || metric == DistanceMetric::Correlation;
}

}  // namespace

bool distanceMetricFromName(std::string_view name, DistanceMetric& metric) {
    for (const MetricName& m : kMetricNames)
        if (name == m.name) {
            metric = m.metric;
            return true;
        }
    return false;
}

const char* distanceMetricName(DistanceMetric metric) {
    for (const MetricName& m : kMetricNames)
        if (m.metric == metric) return m.name;
    return "";
}

std::string distanceMetricNames() {
    std::string names;
    for (const MetricName& m : kMetricNames) names += (names.empty() ? "" : "|") + std::string(m.name);
    return names;
}

ZeroDistancePairs identicalItems(const FeatureTable& table) {
    const auto row = [&table](int item) { return table.values.begin() + static_cast<std::ptrdiff_t>(item) * table.features; };
    std::vector<int> order(static_cast<std::size_t>(table.items));
    for (int i = 0; i < table.items; ++i) order[i] = i;
    const auto less = [&](int a, int b) {
        return std::lexicographical_compare(row(a), row(a) + table.features, row(b), row(b) + table.features);
    };
    std::sort(order.begin(), order.end(), [&](int a, int b) { return less(a, b) || (!less(b, a) && a < b); });
    // The items of each run of equal rows, in item order.
    std::vector<int> groupOf(static_cast<std::size_t>(table.items), -1);
    std::vector<std::vector<long>> groups;
    for (std::size_t k = 0; k < order.size();) {
        std::size_t end = k + 1;
        while (end < order.size() && !less(order[k], order[end])) ++end;
        if (end - k > 1) {
            groups.emplace_back(order.begin() + k, order.begin() + end);
            for (std::size_t m = k; m < end; ++m) groupOf[order[m]] = static_cast<int>(groups.size()) - 1;
        }
        k = end;
    }
    ZeroDistanceFinder finder(table.items);
    for (int i = 0; i < table.items; ++i)
        if (groupOf[i] >= 0) finder.addRow(i, groups[groupOf[i]]);
    return finder.pairs();
}

void standardizeColumns(FeatureTable& table) {
    const int n = table.items;
    std::vector<double> column(static_cast<std::size_t>(n));
    for (int f = 0; f < table.features; ++f) {
        for (int i = 0; i < n; ++i) column[i] = table.at(i, f);
        const bool constant =
            std::all_of(column.begin(), column.end(), [&](double v) { return v == column.front(); });
        double mean = 0, sd = 0;
        if (n > 1 && !constant) {
            // In units of the column's largest magnitude (an exact power of two), the
            // sums below can neither overflow nor lose small values to underflow, and
            // the scores, which no scale changes, come out as without it.
            scaleToUnit(column.data(), column.size());
            for (int i = 0; i < n; ++i) mean += column[i];
            mean /= n;
            double squares = 0;
            for (int i = 0; i < n; ++i) squares += (column[i] - mean) * (column[i] - mean);
            sd = std::sqrt(squares / (n - 1));
        }
        for (int i = 0; i < n; ++i)
            table.values[static_cast<std::size_t>(i) * table.features + f] = sd > 0 ? (column[i] - mean) / sd : 0.0;
    }
}

DistanceRows::DistanceRows(const FeatureTable& table, DistanceMetric metric)
    : m_items(table.items), m_features(table.features), m_metric(metric) {
    const std::size_t n = static_cast<std::size_t>(m_items);
    m_columns.resize(n * m_features);
    if (!isAngular(metric)) {
        for (int j = 0; j < m_items; ++j)
            for (int f = 0; f < m_features; ++f) m_columns[f * n + j] = table.at(j, f);
        if (metric == DistanceMetric::Euclidean) prepareEuclidean(table);
        return;
    }
    // Cosine and correlation do not change when an item is scaled, so each item is
    // taken in units of its own largest magnitude (an exact power of two): its squares
    // and products then neither overflow nor vanish, whatever its size.
    m_norms.resize(n);
    std::vector<double> item(static_cast<std::size_t>(m_features));
    for (int j = 0; j < m_items; ++j) {
        for (int f = 0; f < m_features; ++f) item[f] = table.at(j, f);
        bool defined = !scaleToUnit(item.data(), item.size()).allZero;
        if (defined && metric == DistanceMetric::Correlation) {
            // Correlation is the cosine of the item's deviations from its own mean; an
            // item whose features are all equal has none.
            defined = std::any_of(item.begin(), item.end(), [&](double v) { return v != item.front(); });
            double mean = 0;
            for (int f = 0; f < m_features; ++f) mean += item[f];
            mean /= m_features;
            for (int f = 0; f < m_features; ++f) item[f] -= mean;
            defined = defined && !scaleToUnit(item.data(), item.size()).allZero;
        }
        double squares = 0;
        for (int f = 0; f < m_features; ++f) {
            m_columns[f * n + j] = item[f];
            squares += item[f] * item[f];
        }
        m_norms[j] = std::sqrt(squares);
        if (!defined && m_undefinedItem < 0) m_undefinedItem = j;
    }
}

void DistanceRows::prepareEuclidean(const FeatureTable& table) {
    // A sum of squares of differences can overflow only when some value is above
    // largeValue (below it, a square is at most 2^962 and any number of them fit), and
    // a square can underflow only when some nonzero value is below smallValue (a
    // nonzero difference of larger values is at least 2^-452). A table with
    // neither, nearly every one, is summed as it is; otherwise the pairs whose sum
    // overflowed or came out tiny are summed again, row by row, in units of their
    // largest difference.
    const double largeValue = std::ldexp(1.0, 480);
    const double smallValue = std::ldexp(1.0, -400);
    const bool extreme = std::any_of(table.values.begin(), table.values.end(), [&](double v) {
        return std::fabs(v) > largeValue || (v != 0 && std::fabs(v) < smallValue);
    });
    if (extreme) m_itemRows = table.values;
}

double DistanceRows::pairEuclidean(int i, int j) const {
    const double* const a = &m_itemRows[static_cast<std::size_t>(i) * m_features];
    const double* const b = &m_itemRows[static_cast<std::size_t>(j) * m_features];
    double largest = 0;
    for (int f = 0; f < m_features; ++f) largest = std::max(largest, std::fabs(b[f] - a[f]));
    // 0, or a difference beyond the range of double: the distance is that too.
    if (largest == 0 || !std::isfinite(largest)) return largest;
    int exponent = 0;
    std::frexp(largest, &exponent);
    double squares = 0;
    for (int f = 0; f < m_features; ++f) {
        const double d = std::ldexp(b[f] - a[f], -exponent);
        squares += d * d;
    }
    return std::ldexp(std::sqrt(squares), exponent);  // infinite beyond the range of double
}

void DistanceRows::row(int i, std::vector<double>& out) const {
    const std::size_t n = static_cast<std::size_t>(m_items);
    out.assign(n, 0.0);
    // Feature by feature over a block of items: the inner loops run over contiguous
    // memory and vectorise, the block's sums stay in the first-level cache, and every
    // pair still adds its terms in feature order.
    constexpr std::size_t kBlock = 512;
    for (std::size_t start = 0; start < n; start += kBlock) {
        const std::size_t stop = std::min(n, start + kBlock);
        double* const acc = out.data();
        for (int f = 0; f < m_features; ++f) {
            const double* const column = &m_columns[f * n];
            const double x = column[i];
            switch (m_metric) {
                case DistanceMetric::Euclidean:
                    for (std::size_t j = start; j < stop; ++j) {
                        const double d = column[j] - x;
                        acc[j] += d * d;
                    }
                    break;
                case DistanceMetric::Manhattan:
                    for (std::size_t j = start; j < stop; ++j) acc[j] += std::fabs(column[j] - x);
                    break;
                case DistanceMetric::Chebyshev:
                    for (std::size_t j = start; j < stop; ++j)
                        acc[j] = std::max(acc[j], std::fabs(column[j] - x));
                    break;
                case DistanceMetric::Cosine:
                case DistanceMetric::Correlation:
                    for (std::size_t j = start; j < stop; ++j) acc[j] += column[j] * x;
                    break;
            }
        }
    }
    double* const acc = out.data();
    if (m_metric == DistanceMetric::Euclidean) {
        // See prepareEuclidean: only a table of extreme values has pairs to sum again.
        const double smallestExact = std::ldexp(1.0, -900);
        const bool extreme = !m_itemRows.empty();
        for (std::size_t j = 0; j < n; ++j)
            acc[j] = extreme && !(acc[j] >= smallestExact && acc[j] <= std::numeric_limits<double>::max())
                         ? pairEuclidean(i, static_cast<int>(j))
                         : std::sqrt(acc[j]);
    } else if (isAngular(m_metric)) {
        // Rounding can leave 1 - cos a hair below 0 for (nearly) parallel items.
        for (std::size_t j = 0; j < n; ++j)
            acc[j] = std::max(0.0, 1.0 - acc[j] / (m_norms[i] * m_norms[j]));
    }
    out[i] = 0.0;
}

double DistanceRows::pair(int i, int j) const {
    if (i == j) return 0.0;
    const std::size_t n = static_cast<std::size_t>(m_items);
    // The terms in feature order, as row() adds them.
    double acc = 0.0;
    for (int f = 0; f < m_features; ++f) {
        const double* const column = &m_columns[f * n];
        const double x = column[i];
        switch (m_metric) {
            case DistanceMetric::Euclidean: {
                const double d = column[j] - x;
                acc += d * d;
                break;
            }
            case DistanceMetric::Manhattan: acc += std::fabs(column[j] - x); break;
            case DistanceMetric::Chebyshev: acc = std::max(acc, std::fabs(column[j] - x)); break;
            case DistanceMetric::Cosine:
            case DistanceMetric::Correlation: acc += column[j] * x; break;
        }
    }
    if (m_metric == DistanceMetric::Euclidean) {
        const double smallestExact = std::ldexp(1.0, -900);
        const bool extreme = !m_itemRows.empty();
        return extreme && !(acc >= smallestExact && acc <= std::numeric_limits<double>::max())
                   ? pairEuclidean(i, j)
                   : std::sqrt(acc);
    }
    if (isAngular(m_metric)) return std::max(0.0, 1.0 - acc / (m_norms[i] * m_norms[j]));
    return acc;
}

bool DistanceRows::storedAlike(int i, int j) const {
    const std::size_t n = static_cast<std::size_t>(m_items);
    for (int f = 0; f < m_features; ++f)
        if (std::memcmp(&m_columns[f * n + i], &m_columns[f * n + j], sizeof(double)) != 0) return false;
    // The norms follow from the stored values; compared all the same, as pair() reads them.
    return m_norms.empty() || std::memcmp(&m_norms[i], &m_norms[j], sizeof(double)) == 0;
}

std::vector<std::uint64_t> DistanceRows::storedHashes() const {
    const std::size_t n = static_cast<std::size_t>(m_items);
    // FNV-1a over each value's bits, feature by feature (each column read in order).
    std::vector<std::uint64_t> hashes(n, 14695981039346656037ull);
    for (int f = 0; f < m_features; ++f) {
        const double* const column = &m_columns[f * n];
        for (std::size_t j = 0; j < n; ++j) {
            std::uint64_t bits;
            std::memcpy(&bits, &column[j], sizeof bits);
            hashes[j] = (hashes[j] ^ bits) * 1099511628211ull;
        }
    }
    return hashes;
}

std::vector<double> DistanceRows::searchCoordinates() const {
    const std::size_t n = static_cast<std::size_t>(m_items);
    std::vector<double> coordinates(n * m_features);
    for (std::size_t j = 0; j < n; ++j) {
        const double scale = isAngular(m_metric) && m_norms[j] > 0 ? 1.0 / m_norms[j] : 1.0;
        for (int f = 0; f < m_features; ++f) coordinates[j * m_features + f] = m_columns[f * n + j] * scale;
    }
    return coordinates;
}

}  // namespace pxc
