#include "engine/FeatureDistances.h"

#include <algorithm>
#include <cmath>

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

void standardizeColumns(FeatureTable& table) {
    const int n = table.items;
    for (int f = 0; f < table.features; ++f) {
        double mean = 0;
        for (int i = 0; i < n; ++i) mean += table.at(i, f);
        mean /= n;
        double squares = 0;
        for (int i = 0; i < n; ++i) squares += (table.at(i, f) - mean) * (table.at(i, f) - mean);
        const double sd = n > 1 ? std::sqrt(squares / (n - 1)) : 0.0;
        for (int i = 0; i < n; ++i) {
            double& v = table.values[static_cast<std::size_t>(i) * table.features + f];
            v = sd > 0 ? (v - mean) / sd : 0.0;
        }
    }
}

DistanceRows::DistanceRows(const FeatureTable& table, DistanceMetric metric)
    : m_items(table.items), m_features(table.features), m_metric(metric) {
    const std::size_t n = static_cast<std::size_t>(m_items);
    m_columns.resize(n * m_features);
    for (int j = 0; j < m_items; ++j) {
        // Correlation is the cosine of the items' deviations from their own means.
        double mean = 0;
        if (metric == DistanceMetric::Correlation) {
            for (int f = 0; f < m_features; ++f) mean += table.at(j, f);
            mean /= m_features;
        }
        for (int f = 0; f < m_features; ++f) m_columns[f * n + j] = table.at(j, f) - mean;
    }
    if (!isAngular(metric)) return;
    m_norms.resize(n);
    for (int j = 0; j < m_items; ++j) {
        double squares = 0;
        for (int f = 0; f < m_features; ++f) squares += m_columns[f * n + j] * m_columns[f * n + j];
        m_norms[j] = std::sqrt(squares);
        if (!(m_norms[j] > 0) && m_undefinedItem < 0) m_undefinedItem = j;
    }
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
        for (std::size_t j = 0; j < n; ++j) acc[j] = std::sqrt(acc[j]);
    } else if (isAngular(m_metric)) {
        // Rounding can leave 1 - cos a hair below 0 for (nearly) parallel items.
        for (std::size_t j = 0; j < n; ++j)
            acc[j] = std::max(0.0, 1.0 - acc[j] / (m_norms[i] * m_norms[j]));
    }
    out[i] = 0.0;
}

}  // namespace pxc
