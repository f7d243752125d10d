#pragma once
// The distances of two feature vectors straight from the definitions of the metrics,
// in long double: its exponent range holds the square of any double, so no step
// overflows or underflows, and the program's scaled computation can be held against it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/FeatureDistances.h"

namespace pxctest {

using LongValues = std::vector<long double>;

inline long double referenceDistance(LongValues a, LongValues b, pxc::DistanceMetric metric) {
    using pxc::DistanceMetric;
    long double sum = 0, largest = 0;
    for (std::size_t f = 0; f < a.size(); ++f) {
        const long double d = std::fabs(a[f] - b[f]);
        sum += metric == DistanceMetric::Euclidean ? d * d : d;
        largest = std::max(largest, d);
    }
    if (metric == DistanceMetric::Euclidean) return std::sqrt(sum);
    if (metric == DistanceMetric::Manhattan) return sum;
    if (metric == DistanceMetric::Chebyshev) return largest;
    if (metric == DistanceMetric::Correlation) {
        long double ma = 0, mb = 0;
        for (std::size_t f = 0; f < a.size(); ++f) ma += a[f], mb += b[f];
        for (std::size_t f = 0; f < a.size(); ++f) a[f] -= ma / a.size(), b[f] -= mb / b.size();
    }
    long double dot = 0, na = 0, nb = 0;
    for (std::size_t f = 0; f < a.size(); ++f) dot += a[f] * b[f], na += a[f] * a[f], nb += b[f] * b[f];
    return 1 - dot / std::sqrt(na * nb);
}

}  // namespace pxctest
