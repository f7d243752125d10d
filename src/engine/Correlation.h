#pragma once
// The clusters of one temperature: two points are joined when their spins were equal
// in more than the fraction `schwelle` of the MCS samples; the clusters are the
// connected groups of joined points.
#include <vector>

#include "engine/Components.h"
#include "engine/MonteCarlo.h"
#include "engine/NeighbourGraph.h"

namespace pxc {

// The least count c (0 ... MCS) with c / MCS > schwelle in double arithmetic, or
// MCS + 1 when no count qualifies.
int leastQualifyingCount(int MCS, double schwelle);

class CorrelationClusters {
public:
    // Labels every point with its cluster (1 ... number of clusters, in the order of
    // each cluster's lowest point) and returns the number of clusters.
    // A pair's count is: 1 if they are neighbours with equal initial spins, plus the
    // number of recorded samples in which their spins were equal (from the folded
    // counts when the history was folded).
    // With CorrelatedPairs::Edges only the pairs that are edges of the graph are
    // tested (each with its initial mark), and the clusters are the connected groups
    // of the edges that qualify.
    int find(const NeighbourGraph& graph, const SpinHistory& history, int MCS,
             double schwelle, std::vector<int>& labels,
             CorrelatedPairs pairs = CorrelatedPairs::All);

private:
    UnionFind sets_;
    std::vector<int> rootLabel_;
};

}  // namespace pxc
