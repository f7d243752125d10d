#include "engine/NeighbourGraph.h"

#include <cmath>

namespace pxc {

int min(const double* a, double maxabst, int NP) {
    double best = maxabst;
    int result = 0;
    for (int i1 = 0; i1 < NP; ++i1) {
        if (best >= a[i1] && a[i1] != 0) {
            best = a[i1];
            result = i1;
        }
    }
    return result;
}

double NeighbourGraph::coupling(double d) const {
    return std::exp(d * d / (-2 * durchabst * durchabst)) / K;
}

NeighbourGraphBuilder::NeighbourGraphBuilder(int NP, int knear)
    : NP_(NP), knear_(knear), abstaend_(NP > 0 ? NP : 0) {}

namespace {

// Up to this many neighbours per point are chosen in one pass over the row; beyond it
// the row is scanned once per pick.
constexpr int kOnePassPicks = 64;

}  // namespace

// The picks `min` would make one after another on this row (each picked column set to
// 0 before the next pick), as long as usable entries last: the usable entries by
// increasing distance, equal distances by decreasing column.
void NeighbourGraphBuilder::orderedPicks(const std::vector<double>& ab, int NP, int count,
                                         std::vector<Pick>& picks) {
    picks.clear();
    if (count <= 0) return;
    for (int i1 = 0; i1 < NP; ++i1) {
        const double a = ab[i1];
        if (!(a <= kMaxNeighbourDistance) || a == 0) continue;
        if (static_cast<int>(picks.size()) == count && !(a <= picks.back().d)) continue;
        // A later column wins a tie, so it goes before every entry of equal distance.
        auto at = picks.begin();
        while (at != picks.end() && at->d < a) ++at;
        picks.insert(at, Pick{a, i1});
        if (static_cast<int>(picks.size()) > count) picks.pop_back();
    }
}

void NeighbourGraphBuilder::addRow(int i, std::vector<double>& ab) {
    const bool onePass = knear_ <= kOnePassPicks;
    if (onePass) orderedPicks(ab, NP_, knear_, picks_);
    for (int pick = 0; pick < knear_; ++pick) {
        int q = 0;  // what min returns once no usable entry is left
        if (!onePass) q = min(ab.data(), kMaxNeighbourDistance, NP_);
        else if (pick < static_cast<int>(picks_.size())) q = picks_[pick].column;
        const double d = ab[q];
        distanceSum_ += d;
        // Both directions; a later pick of the pair overwrites the stored distance.
        abstaend_[i][q] = d;
        abstaend_[q][i] = d;
        ab[q] = 0.0;
        // Nothing usable was left (q = 0 with a zero entry): every further pick repeats
        // this one exactly, so a huge knear costs no more than the row's length.
        if (q == 0 && d == 0.0) break;
    }
}

NeighbourGraph NeighbourGraphBuilder::finish() {
    NeighbourGraph g;
    g.NP = NP_;
    g.offsets.assign(static_cast<std::size_t>(NP_) + 1, 0);
    for (int i = 0; i < NP_; ++i) {
        g.offsets[i + 1] = g.offsets[i] + static_cast<int>(abstaend_[i].size());
        for (const auto& [j, d] : abstaend_[i]) {
            g.neighbours.push_back(j);
            g.distances.push_back(d);
        }
    }
    g.trueEntries = static_cast<long long>(g.neighbours.size());
    g.K = static_cast<double>(g.trueEntries) / NP_;
    g.durchabst = distanceSum_ / (NP_ * g.K);
    abstaend_.clear();
    return g;
}

}  // namespace pxc
