#pragma once
// The order that the tables of the result views get from their pairwise exchange
// ("for each row i, for each row j before it, exchange them when row i's key comes
// first"), found without comparing every pair. The exchange sorts by key and moves
// rows of equal key in its own way, which the evaluation file shows (members "3, 2"):
// inserting a row ahead of longer-ranked rows moves, in every group of equal keys
// behind it, the group's first row to the group's end. Each group is kept as a queue
// that owes a number of such turns, counted with a Fenwick tree over the keys.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace pxc {

// Orders `rows` as the exchange does; `key(row)` gives a value whose operator<
// decides which row comes first (smallest first).
template <typename Row, typename Key>
void exchangeOrder(std::vector<Row>& rows, Key key) {
    using K = decltype(key(rows.front()));
    if (rows.size() < 2) return;
    std::vector<K> keys;
    keys.reserve(rows.size());
    for (const Row& r : rows) keys.push_back(key(r));
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    const auto rankOf = [&](const Row& r) {
        return static_cast<std::size_t>(std::lower_bound(keys.begin(), keys.end(), key(r)) - keys.begin());
    };

    // rows inserted so far with a rank below r: earlier() of r
    std::vector<std::size_t> fenwick(keys.size() + 1, 0);
    const auto earlier = [&](std::size_t rank) {
        std::size_t n = 0;
        for (std::size_t i = rank; i > 0; i -= i & (~i + 1)) n += fenwick[i];
        return n;
    };
    const auto count = [&](std::size_t rank) {
        for (std::size_t i = rank + 1; i < fenwick.size(); i += i & (~i + 1)) ++fenwick[i];
    };

    // A group of one row (most of them where every key is distinct, e.g. a million
    // points each in a cluster of its own) holds it without a queue.
    struct Group {
        std::size_t first = 0;
        std::unique_ptr<std::deque<std::size_t>> queue;  // from the second row on: every row
    };
    std::vector<Group> groups(keys.size());
    std::vector<std::size_t> settled(keys.size(), 0);  // earlier() when the group was last turned
    const auto turn = [&](std::size_t rank) {
        const std::size_t owed = earlier(rank) - settled[rank];
        settled[rank] += owed;
        if (!groups[rank].queue) return;
        std::deque<std::size_t>& g = *groups[rank].queue;
        std::size_t k = owed % g.size();
        if (k <= g.size() / 2) {
            for (; k > 0; --k) g.push_back(g.front()), g.pop_front();
        } else {
            for (k = g.size() - k; k > 0; --k) g.push_front(g.back()), g.pop_back();
        }
    };
    std::vector<bool> occupied(keys.size(), false);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t rank = rankOf(rows[i]);
        turn(rank);
        Group& group = groups[rank];
        if (!occupied[rank]) {
            group.first = i;
            occupied[rank] = true;
        } else {
            if (!group.queue) group.queue = std::make_unique<std::deque<std::size_t>>(1, group.first);
            group.queue->push_back(i);
        }
        count(rank);
    }
    std::vector<Row> ordered;
    ordered.reserve(rows.size());
    for (std::size_t rank = 0; rank < groups.size(); ++rank) {
        turn(rank);
        if (!groups[rank].queue) {
            ordered.push_back(std::move(rows[groups[rank].first]));
            continue;
        }
        for (std::size_t i : *groups[rank].queue) ordered.push_back(std::move(rows[i]));
    }
    rows = std::move(ordered);
}

}  // namespace pxc
