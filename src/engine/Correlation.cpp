#include "engine/Correlation.h"

#include <algorithm>
#include <cstdint>

namespace pxc {

namespace {

// Whether rows a and b agree in at least `need` of their `length` codes. Compares in
// blocks and stops as soon as the answer is certain either way.
template <typename Code>
bool agreesAtLeast(const Code* a, const Code* b, int length, int need) {
    constexpr int kBlock = 64;
    int equal = 0;
    int k = 0;
    while (k < length) {
        const int blockEnd = std::min(length, k + kBlock);
        int blockEqual = 0;
        for (; k < blockEnd; ++k) blockEqual += a[k] == b[k];
        equal += blockEqual;
        if (equal >= need) return true;
        if (equal + (length - k) < need) return false;
    }
    return equal >= need;
}

template <typename Code>
void joinCorrelatedPairs(const NeighbourGraph& graph, const SpinHistory& history,
                         const Code* codes, int leastCount, UnionFind& sets) {
    const int NP = graph.NP;
    const int length = history.blockLength;
    const std::size_t stride = static_cast<std::size_t>(length);
    const bool folded = history.folded();
    for (int i = 0; i < NP; ++i) {
        const Code* rowI = codes + i * stride;
        // Walk i's sorted neighbour list alongside j to know which pairs get the
        // initial mark.
        int e = graph.offsets[i];
        const int eEnd = graph.offsets[i + 1];
        while (e < eEnd && graph.neighbours[e] <= i) ++e;
        for (int j = i + 1; j < NP; ++j) {
            bool neighbour = false;
            if (e < eEnd && graph.neighbours[e] == j) {
                neighbour = true;
                ++e;
            }
            if (sets.find(i) == sets.find(j)) continue;
            const int mark = neighbour && history.initial[i] == history.initial[j] ? 1 : 0;
            const int need = leastCount - mark;
            bool joined;
            if (folded) joined = static_cast<long long>(history.pairCounts[history.pairIndex(i, j)]) >= need;
            else if (need <= 0) joined = true;
            else if (need > length) joined = false;
            else joined = agreesAtLeast(rowI, codes + j * stride, length, need);
            if (joined) sets.unite(i, j);
        }
    }
}

}  // namespace

int leastQualifyingCount(int MCS, double schwelle) {
    // c / MCS is non-decreasing in c, so the least qualifying count is found by bisection.
    int low = 0;
    int high = MCS + 1;  // a count that stands for "none"
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (static_cast<double>(mid) / MCS > schwelle) high = mid;
        else low = mid + 1;
    }
    return low;
}

int CorrelationClusters::find(const NeighbourGraph& graph, const SpinHistory& history,
                              int MCS, double schwelle, std::vector<int>& labels) {
    sets_.reset(graph.NP);
    const int leastCount = leastQualifyingCount(MCS, schwelle);
    if (history.codeBytes == 1)
        joinCorrelatedPairs(graph, history, history.codes8.data(), leastCount, sets_);
    else
        joinCorrelatedPairs(graph, history, history.codes16.data(), leastCount, sets_);
    return Schnitt(sets_, labels, rootLabel_);
}

}  // namespace pxc
