#pragma once
// One Swendsen-Wang sweep of Potts spins on the neighbour graph. Its draws follow one
// generator sequence in a fixed order: one draw per edge whose two spins are equal
// (edges i < j in row-major order) decides whether its bond survives; then one draw
// per cluster of bonded points, in the order of each cluster's lowest point, gives
// the cluster its new spin. A range of edges or points can be handled on its own
// once the number of draws before it is known: its generator jumps ahead by that
// many draws (PortableRandom::jump). The pieces below let a sweep be shared between
// threads; run() is the whole sweep on one thread.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Components.h"
#include "engine/NeighbourGraph.h"
#include "engine/random.h"

namespace pxc {

class SwendsenWangSweep {
public:
    // An edge i < j of the graph with the draws that keep its bond at the current
    // temperature (a draw r keeps it when r < keepBelow).
    struct Edge {
        int from;
        int to;
        int keepBelow;
    };
    struct Bond {
        int from;
        int to;
    };

    SwendsenWangSweep(const NeighbourGraph& graph, int Q);

    int points() const { return NP_; }
    std::size_t edgeCount() const { return edges_.size(); }
    int edgeFrom(std::size_t e) const { return edges_[e].from; }
    // The spin of a draw r: trunc(r / 32767.0 * Q).
    int spinOfDraw(int r) const { return spinOfDraw_[r]; }

    // Sets the bond probabilities of temperature T.
    void setTemperature(double T);
    // The spins the next sweep starts from (and the last sweep left).
    std::vector<int>& spins() { return spins_; }
    const std::vector<int>& spins() const { return spins_; }

    // A whole sweep on this thread, drawing from `random`. Returns the number of
    // surviving bonds, left in edge order at bondScratch().
    std::size_t run(PortableRandom& random);

    // The pieces of a sweep, in the order a sweep needs them.
    // Edges in [begin, end) whose spins are equal: the draws the range makes.
    std::uint32_t equalEdges(std::size_t begin, std::size_t end) const;
    // The surviving bonds of edges [begin, end), written to `out` in edge order
    // (`out` has room for end - begin bonds); returns their number.
    std::size_t drawBonds(std::size_t begin, std::size_t end, PortableRandom& random, Bond* out) const;
    // Makes points [begin, end) single before their bonds are joined.
    void resetClusters(int begin, int end) { sets_.resetRange(begin, end); }
    void joinBond(const Bond& bond) { sets_.unite(bond.from, bond.to); }
    void joinBonds(const Bond* bonds, std::size_t count) {
        for (std::size_t b = 0; b < count; ++b) joinBond(bonds[b]);
    }
    // Points in [begin, end) that are the lowest point of their cluster: the draws
    // the range makes.
    std::uint32_t clusterStarts(int begin, int end) const;
    // Every point of [begin, end): the lowest point of a cluster draws its spin, any
    // other point takes the spin of the lower point it links to, which must be
    // settled (below `begin`, or earlier in the range).
    void settlePoints(int begin, int end, PortableRandom& random) { settle<true>(begin, end, random); }
    // The same split in two: first the lowest points draw, then the others copy.
    void drawClusterSpins(int begin, int end, PortableRandom& random) {
        settle<false>(begin, end, random);
    }
    void settleMembers(int begin, int end);
    // Room for the bonds of every edge, kept to avoid allocations.
    Bond* bondScratch() { return bonds_.data(); }
    const Bond* bondScratch() const { return bonds_.data(); }
    // The point each point links to in the clusters of the last sweep.
    const int* clusterLinks() const { return sets_.links(); }

private:
    template <bool kCopyMembers>
    void settle(int begin, int end, PortableRandom& random);

    int NP_;
    std::vector<Edge> edges_;
    std::vector<double> couplings_;
    std::vector<int> spinOfDraw_;
    std::vector<int> spins_;
    UnionFind sets_;
    std::vector<Bond> bonds_;
};

}  // namespace pxc
