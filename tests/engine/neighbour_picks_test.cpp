// The neighbour selection picks its neighbours in one pass over a row; it must give
// exactly the graph of repeated `min` scans, whatever the row holds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "engine/NeighbourGraph.h"

namespace pxc {
namespace {

// The selection as repeated scans: knear times min, the pick's column set to 0.
NeighbourGraph byRepeatedScans(const std::vector<std::vector<double>>& rows, int knear) {
    const int NP = static_cast<int>(rows.size());
    std::vector<std::map<int, double>> abstaend(NP);
    double sum = 0;
    for (int i = 0; i < NP; ++i) {
        std::vector<double> ab = rows[i];
        for (int pick = 0; pick < knear; ++pick) {
            const int q = min(ab.data(), kMaxNeighbourDistance, NP);
            sum += ab[q];
            abstaend[i][q] = ab[q];
            abstaend[q][i] = ab[q];
            ab[q] = 0.0;
        }
    }
    NeighbourGraph g;
    g.NP = NP;
    g.offsets.push_back(0);
    for (const auto& map : abstaend) {
        for (const auto& [j, d] : map) {
            g.neighbours.push_back(j);
            g.distances.push_back(d);
        }
        g.offsets.push_back(static_cast<int>(g.neighbours.size()));
    }
    g.trueEntries = static_cast<long long>(g.neighbours.size());
    g.K = static_cast<double>(g.trueEntries) / NP;
    g.durchabst = sum / (NP * g.K);
    return g;
}

// Equal bit for bit (a NaN distance is stored when a surplus pick takes a NaN entry).
bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST(NeighbourPicksTest, OnePassGivesTheGraphOfRepeatedScans) {
    // Rows of few distinct values (many ties), zeros, values at and above 1,000,000,
    // negative values and NaN; knear up to beyond the usable entries of a row.
    std::mt19937 engine(3);
    const double special[] = {0.0, 1e6, 1e6 + 1, -2.0, std::nan(""), 1e300};
    for (int trial = 0; trial < 60; ++trial) {
        const int NP = 2 + trial % 23;
        std::vector<std::vector<double>> rows(NP, std::vector<double>(NP));
        for (auto& row : rows) {
            for (double& d : row) {
                const unsigned r = engine() % 10;
                d = r < 6 ? static_cast<double>(engine() % 4 + 1) : special[engine() % 6];
            }
        }
        for (int knear : {1, 2, 3, 5, 8, 30}) {
            NeighbourGraphBuilder builder(NP, knear);
            for (int i = 0; i < NP; ++i) {
                std::vector<double> row = rows[i];
                builder.addRow(i, row);
            }
            const NeighbourGraph got = builder.finish();
            const NeighbourGraph want = byRepeatedScans(rows, knear);
            EXPECT_EQ(got.offsets, want.offsets) << "trial " << trial << " knear " << knear;
            EXPECT_EQ(got.neighbours, want.neighbours) << "trial " << trial << " knear " << knear;
            EXPECT_TRUE(sameBits(got.distances, want.distances)) << "trial " << trial << " knear " << knear;
            EXPECT_TRUE(sameBits({got.durchabst}, {want.durchabst})) << "trial " << trial << " knear " << knear;
        }
    }
}

}  // namespace
}  // namespace pxc
