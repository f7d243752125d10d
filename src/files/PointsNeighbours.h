#pragma once
// From a read points table to its neighbour-graph file (the input of runs on more
// items than a distance matrix can hold): standardisation, the metric, the search for
// each item's k nearest neighbours, and the writing (whole or not at all).
#include <string>

#include "engine/NearestNeighbours.h"
#include "files/PointsDistances.h"

namespace pxc {

struct PointsNeighboursRequest {
    PointsDistancesRequest distances;  // metric and standardisation (its write options unused)
    int k = 10;
    bool approximate = false;
    int recallSample = 1000;  // items on which the approximate search's recall is measured
    std::string columns = "all";  // as the user chose them, for the header
    int threads = 0;              // 0: one per core
};

struct PointsNeighboursResult {
    bool ok = false;
    std::string error;   // one line naming the file (and line) at fault
    std::string method;  // "k-d tree", "all pairs" or "HNSW (approximate)"
    RecallSample recall; // measured when approximate
};

// Finds the neighbours of `points` (read from `pointsPath`) and writes the graph file
// at `graphPath`. Refused: k not below the number of items, a metric undefined for an
// item, a distance beyond the range of double. Nothing is written then.
PointsNeighboursResult writePointsNeighbours(const std::string& pointsPath, PointsTable points,
                                             const std::string& graphPath, const PointsNeighboursRequest& request);

// The graph file written for a points file by default: its folder, its name without the
// last extension, "_neighbours.txt".
std::string defaultNeighboursPath(const std::string& pointsPath);

}  // namespace pxc
