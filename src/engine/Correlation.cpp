#include "engine/Correlation.h"

#include <algorithm>
#include <cstdint>
#include <future>
#include <thread>

#include "engine/BlockFilter.h"
#include "engine/StartTask.h"

namespace pxc {

namespace {

// Below this many points a temperature's pair search runs on one thread: starting
// threads would cost more than it saves.
constexpr int kParallelPoints = 1000;

// Memory for the block keys of one temperature; beyond it (very many samples) every
// pair is tested instead.
constexpr std::size_t kBlockKeyBudget = std::size_t(64) << 20;

int workerCount(int NP) {
    if (NP < kParallelPoints) return 1;
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, 8u));
}

// The graph's edges i < j with i in this worker's share of the rows, each with its
// initial mark. Matrix runs decide these pairs first with their own need, so every
// later pass may treat all pairs as unmarked; graph runs test no other pairs.
template <typename Code>
void joinEdges(const NeighbourGraph& graph, const SpinHistory& history, const PairTest<Code>& test,
               int leastCount, int first, int step, UnionFind& sets) {
    for (int i = first; i < graph.NP; i += step) {
        for (int e = graph.offsets[i]; e < graph.offsets[i + 1]; ++e) {
            const int j = graph.neighbours[e];
            if (j <= i || sets.find(i) == sets.find(j)) continue;
            const int mark = history.initial[i] == history.initial[j] ? 1 : 0;
            if (test(i, j, leastCount - mark)) sets.unite(i, j);
        }
    }
}

// Every pair i < j with i in this worker's share of the rows (i = first, first + step, ...).
template <typename Code>
void joinAllPairs(int NP, const PairTest<Code>& test, int need, int first, int step,
                  UnionFind& sets) {
    for (int i = first; i < NP; i += step) {
        for (int j = i + 1; j < NP; ++j) {
            if (sets.find(i) != sets.find(j) && test(i, j, need)) sets.unite(i, j);
        }
    }
}

// Runs work(worker, sets) on `workers` threads, each on its own copy of `sets`, and
// merges the copies into `sets`. Each worker only joins qualifying pairs, so the
// merged sets are the same whatever the threads' timing.
template <typename Work>
void inParallel(int workers, UnionFind& sets, Work work) {
    std::vector<UnionFind> copies(static_cast<std::size_t>(workers - 1), sets);
    // Futures pass a worker's exception on to this thread (and wait for the worker
    // when this thread's share throws).
    std::vector<std::future<void>> others;
    for (int t = 1; t < workers; ++t)
        others.push_back(startTask([&, t] { work(t, copies[t - 1]); }));
    work(0, sets);
    for (std::future<void>& other : others) other.get();
    for (UnionFind& copy : copies)
        for (int i = 0; i < sets.size(); ++i) sets.unite(i, copy.find(i));
}

template <typename Code>
void joinCorrelatedPairs(const NeighbourGraph& graph, const SpinHistory& history,
                         const Code* codes, int leastCount, UnionFind& sets) {
    const int NP = graph.NP;
    const int length = history.blockLength;
    const PairTest<Code> test{codes, length, static_cast<std::size_t>(length)};
    joinEdges(graph, history, test, leastCount, 0, 1, sets);
    if (leastCount > length) return;  // no unmarked pair can qualify

    const int workers = workerCount(NP);
    const int blocks = length - leastCount + 1;  // disagreements allowed, plus one
    const std::size_t keyBytes = static_cast<std::size_t>(NP) * blocks * sizeof(std::uint16_t);
    if (leastCount >= 1 && length >= 2 * blocks && keyBytes <= kBlockKeyBudget) {
        BlockKeys keys;
        keys.compute(test, NP, blocks);
        inParallel(workers, sets, [&](int worker, UnionFind& own) {
            BlockFilter filter(keys);
            filter.join(test, leastCount, worker, workers, own);
        });
    } else {
        // Blocks would be single samples (the filter would pass nearly every pair), or
        // their keys would take too much memory.
        inParallel(workers, sets, [&](int worker, UnionFind& own) {
            joinAllPairs(NP, test, leastCount, worker, workers, own);
        });
    }
}

template <typename Code>
void joinCorrelatedEdges(const NeighbourGraph& graph, const SpinHistory& history, const Code* codes,
                         int leastCount, UnionFind& sets) {
    const int length = history.blockLength;
    const PairTest<Code> test{codes, length, static_cast<std::size_t>(length)};
    inParallel(workerCount(graph.NP), sets, [&](int worker, UnionFind& own) {
        joinEdges(graph, history, test, leastCount, worker, workerCount(graph.NP), own);
    });
}

// Samples folded into per-edge counts (graph runs with very large MCS).
void joinFoldedEdges(const NeighbourGraph& graph, const SpinHistory& history, int leastCount, UnionFind& sets) {
    for (int i = 0; i < graph.NP; ++i)
        for (int e = graph.offsets[i]; e < graph.offsets[i + 1]; ++e) {
            const int j = graph.neighbours[e];
            if (j <= i) continue;
            const int mark = history.initial[i] == history.initial[j] ? 1 : 0;
            if (static_cast<long long>(history.pairCounts[e]) >= leastCount - mark) sets.unite(i, j);
        }
}

// Samples folded into per-pair counts (very large MCS).
void joinFoldedPairs(const NeighbourGraph& graph, const SpinHistory& history, int leastCount,
                     UnionFind& sets) {
    const int NP = graph.NP;
    for (int i = 0; i < NP; ++i) {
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
            if (static_cast<long long>(history.pairCounts[history.pairIndex(i, j)]) >= leastCount - mark)
                sets.unite(i, j);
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
                              int MCS, double schwelle, std::vector<int>& labels,
                              CorrelatedPairs pairs) {
    sets_.reset(graph.NP);
    const int leastCount = leastQualifyingCount(MCS, schwelle);
    if (pairs == CorrelatedPairs::Edges) {
        if (history.folded()) joinFoldedEdges(graph, history, leastCount, sets_);
        else if (history.codeBytes == 1) joinCorrelatedEdges(graph, history, history.codes8.data(), leastCount, sets_);
        else joinCorrelatedEdges(graph, history, history.codes16.data(), leastCount, sets_);
    } else if (history.folded())
        joinFoldedPairs(graph, history, leastCount, sets_);
    else if (history.codeBytes == 1)
        joinCorrelatedPairs(graph, history, history.codes8.data(), leastCount, sets_);
    else
        joinCorrelatedPairs(graph, history, history.codes16.data(), leastCount, sets_);
    return Schnitt(sets_, labels, rootLabel_);
}

}  // namespace pxc
