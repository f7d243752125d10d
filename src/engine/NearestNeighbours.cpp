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

// Items stored alike are at the same distance from every item, so among each other
// they rank by item number: beyond the first k + 1 of them (k + 1, as an item is not
// its own neighbour) none is anyone's neighbour. The tree holds only the others, so a
// table of many copies of a few rows is searched as fast as its distinct rows.
struct SearchedItems {
    std::vector<int> items;      // the items the tree holds, ascending
    std::vector<char> held;      // per item: whether the tree holds it
    std::vector<int> firstCopy;  // per item: the lowest item stored alike (itself when first)
};

SearchedItems searchedItems(const DistanceRows& rows, int k) {
    const int n = rows.items();
    const std::vector<std::uint64_t> hashes = rows.storedHashes();
    std::vector<int> byHash(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) byHash[i] = i;
    std::sort(byHash.begin(), byHash.end(),
              [&](int a, int b) { return hashes[a] < hashes[b] || (hashes[a] == hashes[b] && a < b); });
    SearchedItems searched;
    searched.firstCopy.resize(static_cast<std::size_t>(n));
    searched.held.assign(static_cast<std::size_t>(n), 1);
    std::vector<std::pair<int, int>> firsts;  // within a run of equal hashes: first item, copies so far
    for (std::size_t at = 0; at < byHash.size();) {
        std::size_t end = at;
        while (end < byHash.size() && hashes[byHash[end]] == hashes[byHash[at]]) ++end;
        firsts.clear();
        for (std::size_t p = at; p < end; ++p) {
            const int i = byHash[p];  // ascending within the run
            auto group = std::find_if(firsts.begin(), firsts.end(),
                                      [&](const std::pair<int, int>& g) { return rows.storedAlike(g.first, i); });
            if (group == firsts.end()) {
                firsts.push_back({i, 1});
                searched.firstCopy[i] = i;
            } else {
                searched.firstCopy[i] = group->first;
                searched.held[i] = ++group->second <= k + 1;
            }
        }
        at = end;
    }
    for (int i = 0; i < n; ++i)
        if (searched.held[i]) searched.items.push_back(i);
    return searched;
}

template <TreeNorm norm>
NeighbourLists treeNeighbours(const DistanceRows& rows, const NeighbourSearchSettings& settings) {
    const int n = rows.items();
    const int f = rows.features();
    const SearchedItems searched = searchedItems(rows, settings.k);
    std::vector<double> coordinates = rows.searchCoordinates();
    const int held = static_cast<int>(searched.items.size());
    if (held < n) {
        for (int t = 0; t < held; ++t)
            std::copy_n(&coordinates[static_cast<std::size_t>(searched.items[t]) * f], f,
                        &coordinates[static_cast<std::size_t>(t) * f]);
        coordinates.resize(static_cast<std::size_t>(held) * f);
    }
    NeighbourTreeLayout layout;
    layout.items = held;
    layout.features = f;
    layout.norm = norm;
    layout.leafSize = settings.leafItems;
    const NeighbourTree tree(coordinates, layout);
    coordinates = std::vector<double>();
    NeighbourLists lists = emptyLists(n, settings.k);
    const int threads = threadCount(settings.threads, n);
    overBlocks(tree.leafCount(), threads, [&](int first, int last) {
        NeighbourTree::Scratch scratch;
        std::vector<std::vector<Candidate>> found;
        for (int leaf = first; leaf < last; ++leaf) {
            tree.leafCandidates(leaf, settings.k, scratch, found);
            for (int at = tree.leafBegin(leaf); at < tree.leafBegin(leaf + 1); ++at) {
                std::vector<Candidate>& candidates = found[at - tree.leafBegin(leaf)];
                for (Candidate& c : candidates) c.j = searched.items[c.j];
                decide(rows, searched.items[tree.order()[at]], candidates, lists);
            }
        }
    });
    if (held == n) return lists;
    // A copy the tree does not hold has the neighbours of its first copy, with that
    // copy among them in its turn: the others of its k best are in the first copy's list.
    overBlocks(n, threads, [&](int first, int last) {
        std::vector<Candidate> candidates;
        for (int i = first; i < last; ++i) {
            if (searched.held[i]) continue;
            const int copy = searched.firstCopy[i];
            candidates.assign(1, Candidate{0.0, copy});
            for (int rank = 0; rank < settings.k; ++rank)
                candidates.push_back({0.0, lists.index[static_cast<std::size_t>(copy) * settings.k + rank]});
            decide(rows, i, candidates, lists);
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
