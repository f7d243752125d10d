#pragma once
// Each item's k nearest neighbours from its features, without a distance matrix.
//
// The rule (exact search): item i's neighbours are the k items j != i with the
// smallest distance d(i, j) under the metric, exactly as pxc distances computes it;
// equal distances go to the lower item number. An exact duplicate is a neighbour at
// distance 0. Exact search uses a k-d tree (NeighbourTree) for Euclidean, Manhattan,
// cosine and correlation at any number of features (its leaves' single-precision
// distances outpace a search over all pairs even where the tree prunes little), and
// compares every pair for Chebyshev, on all cores. The tree's own distances only
// gather candidates (with a margin for rounding); the metric's distances decide. Each
// item's list depends on that item alone, so any number of threads gives the same
// lists.
//
// Approximate search (hnswlib, Euclidean, cosine and correlation only) is asked for
// explicitly; its recall against exact search is measured on a sample of items.
#include <string>

#include "engine/FeatureDistances.h"
#include "engine/NeighbourGraphFile.h"

namespace pxc {

struct NeighbourSearchSettings {
    int k = 10;
    int threads = 0;  // 0: one per core
    int leafItems = 128;  // the k-d tree's leaves hold at most this many items
};

// The exact neighbours of every item (see above). Needs k < items.
NeighbourLists exactNeighbours(const DistanceRows& rows, const NeighbourSearchSettings& settings);
// The same by comparing every pair (the method for Chebyshev).
NeighbourLists exactNeighboursByRows(const DistanceRows& rows, const NeighbourSearchSettings& settings);
// Which exact method exactNeighbours uses for these rows: "k-d tree" or "all pairs".
const char* exactSearchMethod(const DistanceRows& rows);

// True when the approximate search serves the metric.
bool approximateSearchServes(DistanceMetric metric);

struct RecallSample {
    int items = 0;       // items whose neighbours were compared
    double recall = 0;   // share of their exact neighbours the lists hold
};

// Approximate neighbours (HNSW graph), each list ordered as the exact rule orders it by
// the metric's distances.
NeighbourLists approximateNeighbours(const DistanceRows& rows, const NeighbourSearchSettings& settings);
// The recall of `lists` on up to `sampleItems` items spread evenly over the table.
RecallSample measureRecall(const DistanceRows& rows, const NeighbourLists& lists, int sampleItems);

}  // namespace pxc
