#include "engine/Sweep.h"

#include <cmath>

namespace pxc {

namespace {

// A bond between equal spins survives a draw r unless r / 32767.0 > p. That test is
// monotone in r, so it holds exactly for r below the returned count (0 ... 32768),
// found from an estimate with the very same floating-point comparison.
int survivingDraws(double p) {
    constexpr int kDraws = PortableRandom::kMax + 1;
    if (std::isnan(p)) return kDraws;  // no draw compares greater
    auto breaks = [p](int r) { return r / 32767.0 > p; };
    int count = p <= 0 ? 0 : p >= 1 ? kDraws : static_cast<int>(p * 32767.0);
    while (count > 0 && breaks(count - 1)) --count;
    while (count < kDraws && !breaks(count)) ++count;
    return count;
}

}  // namespace

SwendsenWangSweep::SwendsenWangSweep(const NeighbourGraph& graph, int Q) : NP_(graph.NP) {
    for (int i = 0; i < graph.NP; ++i) {
        for (int e = graph.offsets[i]; e < graph.offsets[i + 1]; ++e) {
            const int j = graph.neighbours[e];
            if (j <= i) continue;
            edges_.push_back({i, j, 0});
            couplings_.push_back(graph.coupling(graph.distances[e]));
        }
    }
    spinOfDraw_.resize(PortableRandom::kMax + 1);
    for (int r = 0; r <= PortableRandom::kMax; ++r)
        spinOfDraw_[r] = static_cast<int>(r / 32767.0 * Q);
    spins_.resize(static_cast<std::size_t>(NP_));
    sets_.reset(NP_);
    bonds_.resize(edges_.size());
}

void SwendsenWangSweep::setTemperature(double T) {
    for (std::size_t e = 0; e < edges_.size(); ++e)
        edges_[e].keepBelow = survivingDraws(1 - std::exp(-couplings_[e] / T));
}

std::size_t SwendsenWangSweep::run(PortableRandom& random) {
    const std::size_t bonds = drawBonds(0, edges_.size(), random, bonds_.data());
    resetClusters(0, NP_);
    joinBonds(bonds_.data(), bonds);
    settlePoints(0, NP_, random);
    return bonds;
}

std::uint32_t SwendsenWangSweep::equalEdges(std::size_t begin, std::size_t end) const {
    const int* spins = spins_.data();
    std::uint32_t equal = 0;
    for (std::size_t e = begin; e < end; ++e) equal += spins[edges_[e].from] == spins[edges_[e].to];
    return equal;
}

std::size_t SwendsenWangSweep::drawBonds(std::size_t begin, std::size_t end, PortableRandom& random,
                                         Bond* out) const {
    // The draw is made on a copy that is kept only for equal spins (unequal spins make
    // no draw and never bond), so the loop has no hard-to-predict branch.
    const int* spins = spins_.data();
    const Edge* edges = edges_.data();
    PortableRandom generator = random;  // in a register for the loop
    std::size_t bonds = 0;
    for (std::size_t e = begin; e < end; ++e) {
        const Edge edge = edges[e];
        const bool equal = spins[edge.from] == spins[edge.to];
        PortableRandom drawn = generator;
        const bool kept = drawn.next() < edge.keepBelow;
        generator = equal ? drawn : generator;
        out[bonds] = {edge.from, edge.to};
        bonds += equal & kept;
    }
    random = generator;
    return bonds;
}

std::uint32_t SwendsenWangSweep::clusterStarts(int begin, int end) const {
    const int* link = sets_.links();
    std::uint32_t starts = 0;
    for (int s = begin; s < end; ++s) starts += link[s] == s;
    return starts;
}

template <bool kCopyMembers>
void SwendsenWangSweep::settle(int begin, int end, PortableRandom& random) {
    const int* link = sets_.links();
    int* spins = spins_.data();
    PortableRandom generator = random;
    for (int s = begin; s < end; ++s) {
        const bool lowest = link[s] == s;
        PortableRandom drawn = generator;
        const int spin = spinOfDraw_[drawn.next()];
        generator = lowest ? drawn : generator;
        if (kCopyMembers) spins[s] = lowest ? spin : spins[link[s]];
        else if (lowest) spins[s] = spin;
    }
    random = generator;
}

template void SwendsenWangSweep::settle<true>(int, int, PortableRandom&);
template void SwendsenWangSweep::settle<false>(int, int, PortableRandom&);

void SwendsenWangSweep::settleMembers(int begin, int end) {
    const int* link = sets_.links();
    int* spins = spins_.data();
    for (int s = begin; s < end; ++s)
        if (link[s] != s) spins[s] = spins[link[s]];
}

}  // namespace pxc
