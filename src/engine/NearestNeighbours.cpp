#include "engine/NearestNeighbours.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <limits>
#include <memory>
#include <thread>

// The library's hand-written vector code also prefetches, at the end of each link
// list it walks while adding an item, the entry one past the list: a read beyond the
// list's memory when the list is full. Its plain code reads only what it owns, gives
// the same neighbours up to the rounding of float sums, and is nearly as fast in the
// few dimensions searched here.
#define NO_MANUAL_VECTORIZATION
#include <hnswlib/hnswlib.h>

#include "engine/NeighbourTree.h"
#include "engine/StartTask.h"

namespace pxc {

namespace {

using Candidate = NeighbourCandidate;

int threadCount(int requested, int items) {
    if (requested > 0) return requested;
    if (items < 2000) return 1;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

// Runs work(first, last) over [0, n) in `threads` consecutive blocks.
template <typename Work>
void overBlocks(int n, int threads, Work work) {
    std::vector<std::future<void>> others;
    for (int t = 1; t < threads; ++t) {
        const int first = static_cast<int>(static_cast<long long>(n) * t / threads);
        const int last = static_cast<int>(static_cast<long long>(n) * (t + 1) / threads);
        others.push_back(startTask([&work, first, last] { work(first, last); }));
    }
    work(0, static_cast<int>(static_cast<long long>(n) / threads));
    for (auto& other : others) other.get();
}

// The k best of `candidates` by the rule (distance, then item number) into item i's list.
void keepBest(std::vector<Candidate>& candidates, int i, NeighbourLists& lists) {
    const int k = lists.k;
    std::partial_sort(candidates.begin(), candidates.begin() + k, candidates.end());
    for (int rank = 0; rank < k; ++rank) {
        const std::size_t slot = static_cast<std::size_t>(i) * k + rank;
        lists.index[slot] = candidates[rank].j;
        lists.distance[slot] = candidates[rank].d;
    }
}

NeighbourLists emptyLists(int n, int k) {
    NeighbourLists lists;
    lists.points = n;
    lists.k = k;
    lists.index.assign(static_cast<std::size_t>(n) * k, 0);
    lists.distance.assign(static_cast<std::size_t>(n) * k, 0.0);
    return lists;
}

// Chebyshev's distance is no sum over the features: the tree's bounds do not serve it.
bool treeServes(const DistanceRows& rows) { return rows.metric() != DistanceMetric::Chebyshev; }

// The metric's own distances of the gathered candidates decide, by the rule.
void decide(const DistanceRows& rows, int i, std::vector<Candidate>& candidates, NeighbourLists& lists) {
    for (Candidate& c : candidates) c.d = rows.pair(i, c.j);
    keepBest(candidates, i, lists);
}

template <TreeNorm norm>
NeighbourLists treeNeighbours(const DistanceRows& rows, const NeighbourSearchSettings& settings) {
    const int n = rows.items();
    NeighbourTreeLayout layout;
    layout.items = n;
    layout.features = rows.features();
    layout.norm = norm;
    layout.leafSize = settings.leafItems;
    const NeighbourTree tree(rows.searchCoordinates(), layout);
    NeighbourLists lists = emptyLists(n, settings.k);
    overBlocks(tree.leafCount(), threadCount(settings.threads, n), [&](int first, int last) {
        NeighbourTree::Scratch scratch;
        std::vector<std::vector<Candidate>> found;
        for (int leaf = first; leaf < last; ++leaf) {
            tree.leafCandidates(leaf, settings.k, scratch, found);
            for (int at = tree.leafBegin(leaf); at < tree.leafBegin(leaf + 1); ++at) {
                const int i = tree.order()[at];
                decide(rows, i, found[at - tree.leafBegin(leaf)], lists);
            }
        }
    });
    return lists;
}

}  // namespace

const char* exactSearchMethod(const DistanceRows& rows) {
    return treeServes(rows) ? "k-d tree" : "all pairs";
}

NeighbourLists exactNeighboursByRows(const DistanceRows& rows, const NeighbourSearchSettings& settings) {
    const int n = rows.items();
    NeighbourLists lists = emptyLists(n, settings.k);
    overBlocks(n, threadCount(settings.threads, n), [&](int first, int last) {
        std::vector<double> row;
        std::vector<Candidate> candidates;
        for (int i = first; i < last; ++i) {
            rows.row(i, row);
            candidates.clear();
            for (int j = 0; j < n; ++j)
                if (j != i) candidates.push_back({row[j], j});
            keepBest(candidates, i, lists);
        }
    });
    return lists;
}

NeighbourLists exactNeighbours(const DistanceRows& rows, const NeighbourSearchSettings& settings) {
    if (!treeServes(rows)) return exactNeighboursByRows(rows, settings);
    if (rows.metric() == DistanceMetric::Manhattan) return treeNeighbours<TreeNorm::Manhattan>(rows, settings);
    return treeNeighbours<TreeNorm::SquaredEuclidean>(rows, settings);
}

bool approximateSearchServes(DistanceMetric metric) {
    return metric == DistanceMetric::Euclidean || metric == DistanceMetric::Cosine ||
           metric == DistanceMetric::Correlation;
}

NeighbourLists approximateNeighbours(const DistanceRows& rows, const NeighbourSearchSettings& settings) {
    const int n = rows.items();
    const int dim = rows.features();
    const std::vector<double> coordinates = rows.searchCoordinates();
    std::vector<float> points(coordinates.begin(), coordinates.end());
    hnswlib::L2Space space(static_cast<std::size_t>(dim));
    // M = 16 links per item and a search list of 100 while building: the library's
    // usual settings, which keep the recall of ten neighbours near 1 on clustered data.
    hnswlib::HierarchicalNSW<float> index(&space, static_cast<std::size_t>(n), 16, 100, 100);
    // Items are added in order on one thread, so the index is the same on every run.
    for (int i = 0; i < n; ++i) index.addPoint(&points[static_cast<std::size_t>(i) * dim], static_cast<std::size_t>(i));
    index.setEf(static_cast<std::size_t>(std::max(2 * settings.k + 20, 64)));
    NeighbourLists lists = emptyLists(n, settings.k);
    overBlocks(n, threadCount(settings.threads, n), [&](int first, int last) {
        std::vector<Candidate> found;
        for (int i = first; i < last; ++i) {
            auto queue = index.searchKnn(&points[static_cast<std::size_t>(i) * dim], static_cast<std::size_t>(settings.k) + 1);
            found.clear();
            while (!queue.empty()) {
                const int j = static_cast<int>(queue.top().second);
                queue.pop();
                if (j != i) found.push_back({rows.pair(i, j), j});
            }
            // The item itself may be missing from its own answer (a duplicate took its
            // place): the k + 1 answers then hold k + 1 others.
            if (static_cast<int>(found.size()) < settings.k) {
                for (int j = 0; static_cast<int>(found.size()) < settings.k && j < n; ++j) {
                    const bool listed = std::any_of(found.begin(), found.end(), [&](const Candidate& c) { return c.j == j; });
                    if (j != i && !listed) found.push_back({rows.pair(i, j), j});
                }
            }
            keepBest(found, i, lists);
        }
    });
    return lists;
}

RecallSample measureRecall(const DistanceRows& rows, const NeighbourLists& lists, int sampleItems) {
    RecallSample sample;
    const int n = rows.items();
    const int count = std::min(n, std::max(1, sampleItems));
    std::vector<double> row;
    std::vector<Candidate> candidates;
    long long held = 0;
    NeighbourLists exact = emptyLists(1, lists.k);
    for (int s = 0; s < count; ++s) {
        const int i = static_cast<int>(static_cast<long long>(n) * s / count);
        rows.row(i, row);
        candidates.clear();
        for (int j = 0; j < n; ++j)
            if (j != i) candidates.push_back({row[j], j});
        keepBest(candidates, 0, exact);
        // Ties at the k-th distance make several lists exact: a listed item counts
        // when its distance is within the exact k-th.
        const double kth = exact.distanceTo(0, lists.k - 1);
        for (int rank = 0; rank < lists.k; ++rank) held += lists.distanceTo(i, rank) <= kth ? 1 : 0;
    }
    sample.items = count;
    sample.recall = static_cast<double>(held) / (static_cast<double>(count) * lists.k);
    return sample;
}

}  // namespace pxc
