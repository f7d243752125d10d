#pragma once
// Seeded layouts of planted groups for judging a clustering: Gaussian groups of
// unequal sizes and spreads in 2 to 10 dimensions, optionally with uniform background
// noise, their distance matrix, and the adjusted Rand index of a labelling against the
// planted groups. Only the standard library; the same seed gives the same layout on
// every platform (std::mt19937's output is fixed by the standard, the normal draws
// are our own).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace pxc::testing {

struct LayoutSpec {
    unsigned seed = 1;
    int dims = 2;
    int groups = 3;
    int points = 300;             // planted points, noise comes on top
    double noiseFraction = 0.0;   // background points as a fraction of `points`
};

struct PlantedLayout {
    int dims = 0;
    std::vector<std::vector<double>> coords;  // one row per point
    std::vector<int> truth;                   // group number from 1; 0 for noise
};

class LayoutRandom {
public:
    explicit LayoutRandom(unsigned seed) : m_engine(seed) {}
    // Uniform in [0, 1).
    double uniform() { return (m_engine() >> 5) * (1.0 / 134217728.0); }
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Standard normal (Box-Muller on our own uniforms).
    double normal() {
        const double u1 = 1.0 - uniform();
        const double u2 = uniform();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }

private:
    std::mt19937 m_engine;
};

// Group sizes vary up to 1:4, spreads up to 1:3.
inline PlantedLayout makePlantedLayout(const LayoutSpec& layoutShape) {
    LayoutRandom random(layoutShape.seed);
    PlantedLayout layout;
    layout.dims = layoutShape.dims;
    const int k = layoutShape.groups;
    std::vector<double> weight(k), spread(k);
    for (int g = 0; g < k; ++g) {
        weight[g] = random.uniform(1.0, 4.0);
        spread[g] = random.uniform(1.0, 3.0);
    }
    double weightSum = 0;
    for (double w : weight) weightSum += w;
    std::vector<int> size(k);
    int assigned = 0;
    for (int g = 0; g < k; ++g) {
        size[g] = g + 1 < k ? static_cast<int>(layoutShape.points * weight[g] / weightSum)
                            : layoutShape.points - assigned;
        assigned += size[g];
    }
    const double reach = 2.0 + std::sqrt(static_cast<double>(layoutShape.dims));
    // Each new centre lies at a random distance of 1.2 to 1.8 times the larger spread
    // times (2 + sqrt(dims)) (the scale of a Gaussian group's reach) from a random
    // earlier one, in a random direction, and at least 1.2 times that from all others.
    std::vector<std::vector<double>> centre(1, std::vector<double>(layoutShape.dims, 0.0));
    for (int attempt = 0; static_cast<int>(centre.size()) < k; ++attempt) {
        const int g = static_cast<int>(centre.size());
        const int from = static_cast<int>(random.uniform() * g);
        std::vector<double> direction(layoutShape.dims);
        double length = 0;
        for (double& v : direction) {
            v = random.normal();
            length += v * v;
        }
        length = std::sqrt(length);
        const double gap = attempt < 1000 ? random.uniform(1.2, 1.8) : 1.8;
        const double distance = gap * std::max(spread[g], spread[from]) * reach;
        std::vector<double> c(layoutShape.dims);
        for (int a = 0; a < layoutShape.dims; ++a) c[a] = centre[from][a] + distance * direction[a] / length;
        bool apart = true;
        for (int h = 0; h < g && apart; ++h) {
            double d2 = 0;
            for (int a = 0; a < layoutShape.dims; ++a) d2 += (c[a] - centre[h][a]) * (c[a] - centre[h][a]);
            apart = std::sqrt(d2) >= 1.2 * std::max(spread[g], spread[h]) * reach;
        }
        if (apart) centre.push_back(c);
    }
    std::vector<double> lo(layoutShape.dims, 1e300), hi(layoutShape.dims, -1e300);
    for (int g = 0; g < k; ++g) {
        for (int i = 0; i < size[g]; ++i) {
            std::vector<double> p(layoutShape.dims);
            for (int a = 0; a < layoutShape.dims; ++a) {
                p[a] = centre[g][a] + spread[g] * random.normal();
                lo[a] = std::min(lo[a], p[a]);
                hi[a] = std::max(hi[a], p[a]);
            }
            layout.coords.push_back(p);
            layout.truth.push_back(g + 1);
        }
    }
    const int noise = static_cast<int>(std::lround(layoutShape.points * layoutShape.noiseFraction));
    for (int i = 0; i < noise; ++i) {
        std::vector<double> p(layoutShape.dims);
        for (int a = 0; a < layoutShape.dims; ++a) p[a] = random.uniform(lo[a], hi[a]);
        layout.coords.push_back(p);
        layout.truth.push_back(0);
    }
    // Shuffle so that groups do not sit in consecutive rows.
    for (std::size_t i = layout.coords.size(); i > 1; --i) {
        const std::size_t j = static_cast<std::size_t>(random.uniform() * i);
        std::swap(layout.coords[i - 1], layout.coords[j]);
        std::swap(layout.truth[i - 1], layout.truth[j]);
    }
    return layout;
}

// The full Euclidean distance matrix, blank-separated, one row per line.
inline bool writeLayoutMatrix(const PlantedLayout& layout, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    const std::size_t n = layout.coords.size();
    char number[32];
    std::string line;
    for (std::size_t i = 0; i < n; ++i) {
        line.clear();
        for (std::size_t j = 0; j < n; ++j) {
            double d2 = 0;
            for (int a = 0; a < layout.dims; ++a) {
                const double diff = layout.coords[i][a] - layout.coords[j][a];
                d2 += diff * diff;
            }
            std::snprintf(number, sizeof number, "%.6g", std::sqrt(d2));
            if (j > 0) line += ' ';
            line += number;
        }
        line += '\n';
        out << line;
    }
    return static_cast<bool>(out);
}

// Adjusted Rand index of `found` against `truth` over the points whose truth is not 0
// (noise is left out). Every label value of `found`, 0 included, is one class.
inline double adjustedRandIndex(const std::vector<int>& truth, const std::vector<int>& found) {
    std::map<std::pair<int, int>, long long> cells;
    std::map<int, long long> rows, cols;
    long long n = 0;
    for (std::size_t i = 0; i < truth.size(); ++i) {
        if (truth[i] == 0) continue;
        ++cells[{truth[i], found[i]}];
        ++rows[truth[i]];
        ++cols[found[i]];
        ++n;
    }
    const auto pairs = [](long long m) { return m * (m - 1) / 2.0; };
    double index = 0, a = 0, b = 0;
    for (const auto& c : cells) index += pairs(c.second);
    for (const auto& r : rows) a += pairs(r.second);
    for (const auto& c : cols) b += pairs(c.second);
    const double expected = a * b / pairs(n);
    const double maximum = (a + b) / 2.0;
    if (maximum == expected) return 1.0;
    return (index - expected) / (maximum - expected);
}

// Labels of one temperature column with the clusters of fewer than `mins` points as 0.
inline std::vector<int> labelsAt(const std::vector<std::vector<int>>& labels, std::size_t column, int mins) {
    std::map<int, int> size;
    for (const auto& row : labels) ++size[column < row.size() ? row[column] : 0];
    std::vector<int> found;
    for (const auto& row : labels) {
        const int label = column < row.size() ? row[column] : 0;
        found.push_back(size[label] >= mins ? label : 0);
    }
    return found;
}

}  // namespace pxc::testing
