#pragma once
// Candidate filter of the correlation clusters. The samples are split into consecutive
// blocks, one more than the disagreements a qualifying pair can afford, so such a pair
// agrees on every sample of at least one block. Points are grouped by a key of their
// codes in each block in turn and only pairs within a group are tested: this finds
// every qualifying pair, and each candidate pair is tested at most once, in the first
// block whose keys it shares.
#include <cstdint>
#include <vector>

#include "engine/Components.h"
#include "engine/SpinAgreement.h"

namespace pxc {

// The key of every point in every block: keys[point * blocks + block].
struct BlockKeys {
    int NP = 0;
    int blocks = 0;
    std::vector<std::uint16_t> keys;

    // Samples [blockBegin(b), blockBegin(b + 1)) form block b of `length` samples.
    static int blockBegin(int length, int blocks, int b) {
        return static_cast<int>(static_cast<long long>(length) * b / blocks);
    }
    template <typename Code>
    void compute(const PairTest<Code>& test, int NP, int blocks);
    // Whether points x and y have equal keys in a block before `block`.
    bool sharedBefore(int x, int y, int block) const {
        const std::uint16_t* kx = keys.data() + static_cast<std::size_t>(x) * blocks;
        const std::uint16_t* ky = keys.data() + static_cast<std::size_t>(y) * blocks;
        int b = 0;
#if defined(__SSE2__)
        for (; b + 8 <= block; b += 8)
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(load(kx + b), load(ky + b))) != 0) return true;
#endif
        for (; b < block; ++b)
            if (kx[b] == ky[b]) return true;
        return false;
    }
};

// One worker's share of the blocks, with its own scratch.
class BlockFilter {
public:
    explicit BlockFilter(const BlockKeys& keys);
    // Handles blocks first, first + step, ... joining qualifying pairs (need equal
    // samples) in `sets`.
    template <typename Code>
    void join(const PairTest<Code>& test, int need, int first, int step, UnionFind& sets);

private:
    // Groups up to this size have their pairs tested directly, without the pivot.
    static constexpr std::size_t kSmallGroup = 8;

    struct Entry {
        int root;
        int distance;  // disagreements with the group's pivot
        int point;
        bool operator<(const Entry& other) const {
            if (root != other.root) return root < other.root;
            if (distance != other.distance) return distance < other.distance;
            return point < other.point;
        }
    };

    template <typename Code>
    void joinGroup(const PairTest<Code>& test, int need, int block, UnionFind& sets);
    template <typename Code>
    void joinIfAnyPair(const PairTest<Code>& test, int need, int block, std::size_t g,
                       std::size_t h, UnionFind& sets);

    const BlockKeys& keys_;
    std::vector<int> head_;  // first point of each key in the current block, -1 if none
    std::vector<int> next_;  // next point of the same key
    std::vector<std::uint16_t> usedKeys_;
    std::vector<Entry> entries_;
    std::vector<std::size_t> starts_;  // where each set's entries begin
};

}  // namespace pxc
