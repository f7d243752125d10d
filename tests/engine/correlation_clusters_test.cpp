// The correlation clusters of one temperature against a direct count of every pair,
// on spin histories built to put many pairs right at the threshold.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/Correlation.h"

namespace pxc {
namespace {

// A ring in which every point is also joined to the point `skip` further on.
NeighbourGraph ringGraph(int NP, int skip) {
    std::vector<std::vector<int>> adjacent(static_cast<std::size_t>(NP));
    auto join = [&](int a, int b) {
        if (a == b) return;
        adjacent[a].push_back(b);
        adjacent[b].push_back(a);
    };
    for (int i = 0; i < NP; ++i) {
        join(i, (i + 1) % NP);
        join(i, (i + skip) % NP);
    }
    NeighbourGraph graph;
    graph.NP = NP;
    graph.offsets.push_back(0);
    for (auto& list : adjacent) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        graph.neighbours.insert(graph.neighbours.end(), list.begin(), list.end());
        graph.distances.resize(graph.neighbours.size(), 1.0);
        graph.offsets.push_back(static_cast<int>(graph.neighbours.size()));
    }
    return graph;
}

struct HistoryShape {
    int NP;
    int Q;
    int samples;
    // Each point follows its group's spin with its own loyalty. With no groups, point
    // p + NP/2 copies point p except in `twinDisagreements` samples (one more for odd
    // p), spread evenly so that no block of samples is free of them.
    int groups;
};

void writeRow(SpinHistory& history, int point, const std::vector<int>& row) {
    for (int k = 0; k < history.samples; ++k) {
        const std::size_t cell = static_cast<std::size_t>(point) * history.samples + k;
        if (history.codeBytes == 1) history.codes8[cell] = static_cast<std::uint8_t>(row[k]);
        else history.codes16[cell] = static_cast<std::uint16_t>(row[k]);
    }
}

// Per sample every group draws a spin; a point copies it with probability `loyalty`
// (spread over 0.3 ... 1 across the points) and draws its own spin otherwise. Pairs of
// one group then agree in a wide range of fractions around any threshold.
SpinHistory synthetic(const HistoryShape& shape, int twinDisagreements, unsigned seed) {
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> spin(0, shape.Q - 1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    SpinHistory history;
    history.NP = shape.NP;
    history.samples = shape.samples;
    history.blockLength = shape.samples;
    history.codeBytes = shape.Q <= 255 ? 1 : 2;
    std::vector<int> group(shape.NP);
    std::vector<double> loyalty(shape.NP);
    for (int i = 0; i < shape.NP; ++i) {
        group[i] = static_cast<int>(engine() % std::max(shape.groups, 1));
        loyalty[i] = 0.3 + 0.7 * unit(engine);
        history.initial.push_back(spin(engine));
    }
    const std::size_t cells = static_cast<std::size_t>(shape.NP) * shape.samples;
    if (history.codeBytes == 1) history.codes8.resize(cells);
    else history.codes16.resize(cells);
    if (shape.groups == 0) {
        const int half = shape.NP / 2;
        for (int p = 0; p < half; ++p) {
            std::vector<int> row(shape.samples);
            for (int& value : row) value = spin(engine);
            writeRow(history, p, row);
            const int differ = twinDisagreements + p % 2;
            for (int t = 0; t < differ; ++t) {
                const int k = static_cast<int>((t + 0.5) * shape.samples / differ);
                row[k] = (row[k] + 1) % shape.Q;
            }
            writeRow(history, p + half, row);
        }
        return history;
    }
    std::vector<int> groupSpin(shape.groups);
    for (int k = 0; k < shape.samples; ++k) {
        for (int& s : groupSpin) s = spin(engine);
        for (int i = 0; i < shape.NP; ++i) {
            const int value = unit(engine) < loyalty[i] ? groupSpin[group[i]] : spin(engine);
            const std::size_t cell = static_cast<std::size_t>(i) * shape.samples + k;
            if (history.codeBytes == 1) history.codes8[cell] = static_cast<std::uint8_t>(value);
            else history.codes16[cell] = static_cast<std::uint16_t>(value);
        }
    }
    return history;
}

// Every pair counted in full: the mark plus the equal samples, joined at leastCount.
std::vector<int> directLabels(const NeighbourGraph& graph, const SpinHistory& history,
                              int leastCount) {
    const int NP = graph.NP;
    UnionFind sets(NP);
    for (int i = 0; i < NP; ++i) {
        for (int j = i + 1; j < NP; ++j) {
            int count = 0;
            for (int e = graph.offsets[i]; e < graph.offsets[i + 1]; ++e)
                if (graph.neighbours[e] == j && history.initial[i] == history.initial[j]) count = 1;
            for (int k = 0; k < history.samples; ++k) {
                const std::size_t a = static_cast<std::size_t>(i) * history.samples + k;
                const std::size_t b = static_cast<std::size_t>(j) * history.samples + k;
                count += history.codeBytes == 1 ? history.codes8[a] == history.codes8[b]
                                                : history.codes16[a] == history.codes16[b];
            }
            if (count >= leastCount) sets.unite(i, j);
        }
    }
    std::vector<int> labels, rootLabel;
    Schnitt(sets, labels, rootLabel);
    return labels;
}

TEST(CorrelationClustersTest, EqualToCountingEveryPair) {
    struct Case {
        HistoryShape shape;
        double schwelle;
    };
    // Thresholds that give many blocks of samples, blocks of one sample (no filter),
    // nothing qualifying but marks, everything qualifying; 16-bit codes; enough points
    // to share the search among threads.
    const Case cases[] = {
        {{300, 10, 199, 6}, 0.7},   {{300, 10, 199, 6}, 0.9},  {{300, 4, 199, 3}, 0.5},
        {{300, 10, 199, 6}, 0.3},   {{300, 10, 49, 6}, 0.985}, {{300, 10, 49, 6}, -0.1},
        {{300, 10, 9, 6}, 0.5},     {{300, 2, 31, 4}, 0.6},    {{300, 400, 199, 6}, 0.7},
        {{300, 70, 60, 5}, 0.8},    {{1500, 10, 199, 12}, 0.7}, {{1500, 10, 99, 12}, 0.55},
        // Twins at exactly the allowed disagreements (joined) and one more (apart).
        {{300, 10, 199, 0}, 0.7}, {{300, 10, 99, 0}, 0.8}, {{300, 300, 149, 0}, 0.86},
        {{1200, 10, 199, 0}, 0.7},
    };
    for (const Case& c : cases) {
        const int MCS = c.shape.samples + 1;
        const int leastCount = leastQualifyingCount(MCS, c.schwelle);
        const SpinHistory history = synthetic(c.shape, c.shape.samples - leastCount,
                                              static_cast<unsigned>(c.shape.NP + c.shape.Q));
        const NeighbourGraph graph = ringGraph(c.shape.NP, 7);
        std::vector<int> labels;
        CorrelationClusters clusters;
        const int count = clusters.find(graph, history, MCS, c.schwelle, labels);
        const std::vector<int> expected = directLabels(graph, history, leastCount);
        EXPECT_EQ(labels, expected) << "NP " << c.shape.NP << " Q " << c.shape.Q << " samples "
                                    << c.shape.samples << " schwelle " << c.schwelle;
        EXPECT_EQ(count, *std::max_element(expected.begin(), expected.end()));
    }
}

}  // namespace
}  // namespace pxc
