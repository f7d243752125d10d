// The order of the result tables: the quick ordering must give exactly what the
// pairwise exchange gives, rows of equal key included.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "files/ExchangeOrder.h"

namespace {

using Row = std::pair<int, int>;  // key, identity

std::vector<Row> exchangedLiterally(std::vector<Row> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (rows[i].first < rows[j].first) std::swap(rows[i], rows[j]);
    return rows;
}

TEST(ExchangeOrder, GivesThePairwiseExchangeOrder) {
    const std::vector<std::vector<int>> fixed = {
        {}, {4}, {1, 2, 2, 1}, {2, 2, 2, 1, 1, 1}, {3, 3, 3, 3, 1, 2, 1, 2, 0, 3},
        {5, 4, 3, 2, 1}, {1, 1, 1, 1}, {2, 1, 2, 1, 2, 1, 2, 1, 0, 0},
    };
    const auto check = [](const std::vector<int>& keys) {
        std::vector<Row> rows;
        for (std::size_t i = 0; i < keys.size(); ++i) rows.push_back({keys[i], static_cast<int>(i)});
        const std::vector<Row> expected = exchangedLiterally(rows);
        pxc::exchangeOrder(rows, [](const Row& r) { return r.first; });
        return rows == expected;
    };
    for (const auto& keys : fixed) EXPECT_TRUE(check(keys)) << keys.size();
    // Random tables: few keys (long groups of equal keys) and many keys.
    std::mt19937 engine(7);
    for (int trial = 0; trial < 400; ++trial) {
        const int n = 1 + trial % 120;
        std::uniform_int_distribution<int> key(0, trial % 2 ? 3 : 60);
        std::vector<int> keys(static_cast<std::size_t>(n));
        for (int& k : keys) k = key(engine);
        if (!check(keys)) {
            ADD_FAILURE() << "trial " << trial;
            break;
        }
    }
}

}  // namespace
