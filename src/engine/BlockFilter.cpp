#include "engine/BlockFilter.h"

#include <algorithm>

namespace pxc {

namespace {

template <typename Code>
std::uint16_t hashCodes(const Code* codes, int count) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (int k = 0; k < count; ++k) h = (h ^ codes[k]) * 0x100000001B3ull;
    h ^= h >> 32;
    return static_cast<std::uint16_t>(h ^ (h >> 16));
}

}  // namespace

template <typename Code>
void BlockKeys::compute(const PairTest<Code>& test, int points, int blockCount) {
    NP = points;
    blocks = blockCount;
    keys.resize(static_cast<std::size_t>(NP) * blocks);
    std::uint16_t* out = keys.data();
    for (int i = 0; i < NP; ++i) {
        const Code* row = test.row(i);
        for (int b = 0; b < blocks; ++b) {
            const int begin = blockBegin(test.length, blocks, b);
            *out++ = hashCodes(row + begin, blockBegin(test.length, blocks, b + 1) - begin);
        }
    }
}

BlockFilter::BlockFilter(const BlockKeys& keys)
    : keys_(keys), head_(std::size_t(1) << 16, -1), next_(static_cast<std::size_t>(keys.NP)) {}

template <typename Code>
void BlockFilter::join(const PairTest<Code>& test, int need, int first, int step, UnionFind& sets) {
    const int NP = keys_.NP;
    const int blocks = keys_.blocks;
    for (int b = first; b < blocks; b += step) {
        // Chain the points of each key, in increasing order.
        for (int i = NP - 1; i >= 0; --i) {
            const std::uint16_t key = keys_.keys[static_cast<std::size_t>(i) * blocks + b];
            if (head_[key] < 0) usedKeys_.push_back(key);
            next_[i] = head_[key];
            head_[key] = i;
        }
        for (std::uint16_t key : usedKeys_) {
            entries_.clear();
            for (int p = head_[key]; p >= 0; p = next_[p]) entries_.push_back({0, 0, p});
            head_[key] = -1;
            if (entries_.size() > 1) joinGroup(test, need, b, sets);
        }
        usedKeys_.clear();
    }
}

// Tests the pairs of a group that lie in different sets, one pair of sets at a time:
// the first qualifying pair joins the two sets. Disagreement counts form a metric, so
// with every member's distance to one pivot member, a pair whose two distances differ
// by more than the allowed disagreements cannot qualify: each member is tested only
// against the members of the other set within that band.
template <typename Code>
void BlockFilter::joinGroup(const PairTest<Code>& test, int need, int block, UnionFind& sets) {
    if (entries_.size() <= kSmallGroup) {
        // Few pairs: test them directly.
        for (std::size_t x = 0; x < entries_.size(); ++x) {
            for (std::size_t y = x + 1; y < entries_.size(); ++y) {
                const int px = entries_[x].point;
                const int py = entries_[y].point;
                if (sets.find(px) != sets.find(py) && !keys_.sharedBefore(px, py, block) &&
                    test(px, py, need))
                    sets.unite(px, py);
            }
        }
        return;
    }
    for (Entry& e : entries_) e.root = sets.find(e.point);
    const int firstRoot = entries_.front().root;
    if (std::all_of(entries_.begin(), entries_.end(),
                    [&](const Entry& e) { return e.root == firstRoot; }))
        return;  // one set already
    const Code* pivot = test.row(entries_.front().point);
    for (Entry& e : entries_) e.distance = disagreements(pivot, test.row(e.point), test.length);
    std::sort(entries_.begin(), entries_.end());
    starts_.clear();
    for (std::size_t k = 0; k < entries_.size(); ++k)
        if (k == 0 || entries_[k].root != entries_[k - 1].root) starts_.push_back(k);
    starts_.push_back(entries_.size());
    const std::size_t setCount = starts_.size() - 1;
    for (std::size_t g = 0; g < setCount; ++g) {
        for (std::size_t h = g + 1; h < setCount; ++h) {
            if (sets.find(entries_[starts_[g]].point) != sets.find(entries_[starts_[h]].point))
                joinIfAnyPair(test, need, block, g, h, sets);
        }
    }
}

// Joins the sets g and h of the group when one of their cross pairs qualifies. Pairs
// that shared an earlier block were settled there (tested, excluded by the band, or
// found in one set), so they are skipped.
template <typename Code>
void BlockFilter::joinIfAnyPair(const PairTest<Code>& test, int need, int block,
                                std::size_t g, std::size_t h, UnionFind& sets) {
    const int allowed = test.length - need;
    const auto hBegin = entries_.begin() + static_cast<std::ptrdiff_t>(starts_[h]);
    const auto hEnd = entries_.begin() + static_cast<std::ptrdiff_t>(starts_[h + 1]);
    for (std::size_t x = starts_[g]; x < starts_[g + 1]; ++x) {
        const Entry& ex = entries_[x];
        auto y = std::lower_bound(hBegin, hEnd, ex.distance - allowed,
                                  [](const Entry& e, int d) { return e.distance < d; });
        for (; y != hEnd && y->distance <= ex.distance + allowed; ++y) {
            if (keys_.sharedBefore(ex.point, y->point, block)) continue;
            if (test(ex.point, y->point, need)) {
                sets.unite(ex.point, y->point);
                return;
            }
        }
    }
}

template void BlockKeys::compute(const PairTest<std::uint8_t>&, int, int);
template void BlockKeys::compute(const PairTest<std::uint16_t>&, int, int);
template void BlockFilter::join(const PairTest<std::uint8_t>&, int, int, int, UnionFind&);
template void BlockFilter::join(const PairTest<std::uint16_t>&, int, int, int, UnionFind&);

}  // namespace pxc
