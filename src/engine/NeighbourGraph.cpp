#include "engine/NeighbourGraph.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <thread>

#include "engine/NeighbourGraphFile.h"
#include "engine/StartTask.h"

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

namespace {

// A usable entry of a row.
struct Candidate {
    double d;
    int column;
};

// The picks `min` would make one after another on this row (each picked column set to
// 0 before the next pick), as long as usable entries last: the usable entries by
// increasing distance, equal distances by decreasing column.
void orderedPicks(const std::vector<double>& ab, int NP, int count, std::vector<Candidate>& picks) {
    picks.clear();
    if (count <= 0) return;
    // Largest distance that still enters: the last pick's once the list is full.
    double bound = kMaxNeighbourDistance;
    for (int i1 = 0; i1 < NP; ++i1) {
        const double a = ab[i1];
        if (!(a <= bound) || a == 0) continue;
        // A later column wins a tie, so it goes before every entry of equal distance.
        auto at = picks.begin();
        while (at != picks.end() && at->d < a) ++at;
        picks.insert(at, Candidate{a, i1});
        if (static_cast<int>(picks.size()) > count) picks.pop_back();
        if (static_cast<int>(picks.size()) == count) bound = picks.back().d;
    }
}

}  // namespace

void NeighbourGraphBuilder::selectRow(std::vector<double>& ab, int NP, int knear, std::vector<NeighbourPick>& picks) {
    picks.clear();
    const bool onePass = knear <= kOnePassPicks;
    thread_local std::vector<Candidate> ordered;
    if (onePass) orderedPicks(ab, NP, knear, ordered);
    for (int pick = 0; pick < knear; ++pick) {
        int q = 0;  // what min returns once no usable entry is left
        if (!onePass) q = min(ab.data(), kMaxNeighbourDistance, NP);
        else if (pick < static_cast<int>(ordered.size())) q = ordered[pick].column;
        const double d = ab[q];
        picks.push_back(NeighbourPick{q, d});
        ab[q] = 0.0;
        // Nothing usable was left (q = 0 with a zero entry): every further pick repeats
        // this one exactly, so a huge knear costs no more than the row's length.
        if (q == 0 && d == 0.0) break;
    }
}

void NeighbourGraphBuilder::applyRow(int i, const NeighbourPick* first, const NeighbourPick* last) {
    for (const NeighbourPick* pick = first; pick != last; ++pick) {
        distanceSum_ += pick->d;
        // Both directions; a later pick of the pair overwrites the stored distance.
        abstaend_[i][pick->column] = pick->d;
        abstaend_[pick->column][i] = pick->d;
    }
}

void NeighbourGraphBuilder::addRow(int i, std::vector<double>& ab) {
    selectRow(ab, NP_, knear_, picks_);
    applyRow(i, picks_.data(), picks_.data() + picks_.size());
}

void RowPicks::add(const std::vector<NeighbourPick>& rowPicks) {
    if (start.empty()) start.push_back(0);
    picks.insert(picks.end(), rowPicks.begin(), rowPicks.end());
    start.push_back(picks.size());
}

int RowPicks::applyTo(NeighbourGraphBuilder& builder, int firstRow) const {
    for (std::size_t r = 0; r < rows(); ++r, ++firstRow)
        builder.applyRow(firstRow, picks.data() + start[r], picks.data() + start[r + 1]);
    return firstRow;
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

namespace {

// Below this many points the rows are picked on one thread: starting threads would
// cost more than they save.
constexpr int kParallelPickPoints = 256;

}  // namespace

NeighbourGraph buildNeighbourGraph(int n, int knear, int threads, const RowFiller& fillRow) {
    NeighbourGraphBuilder builder(n, knear);
    if (threads <= 0)
        threads = n < kParallelPickPoints ? 1 : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Each thread picks a block of consecutive rows; the blocks are applied in order.
    std::vector<RowPicks> blocks(static_cast<std::size_t>(threads));
    auto pickBlock = [&](int t) {
        const int first = static_cast<int>(static_cast<long long>(n) * t / threads);
        const int last = static_cast<int>(static_cast<long long>(n) * (t + 1) / threads);
        std::vector<double> ab(static_cast<std::size_t>(n));
        std::vector<NeighbourPick> picks;
        for (int q = first; q < last; ++q) {
            fillRow(q, ab);
            NeighbourGraphBuilder::selectRow(ab, n, knear, picks);
            blocks[t].add(picks);
        }
    };
    std::vector<std::future<void>> others;
    for (int t = 1; t < threads; ++t) others.push_back(startTask([&pickBlock, t] { pickBlock(t); }));
    pickBlock(0);
    for (auto& other : others) other.get();
    int q = 0;
    for (const RowPicks& block : blocks) q = block.applyTo(builder, q);
    return builder.finish();
}

NeighbourGraph graphFromNeighbourLists(const NeighbourLists& lists, int knear) {
    const int n = lists.points;
    const int picks = std::min(knear, lists.k);
    NeighbourGraph g;
    g.NP = n;
    // Every pick gives an entry in both rows: count, place, then sort each row by
    // neighbour (ties by the picking row, so the later row's distance is kept).
    std::vector<long long> start(static_cast<std::size_t>(n) + 1, 0);
    double distanceSum = 0.0;
    for (int i = 0; i < n; ++i)
        for (int r = 0; r < picks; ++r) {
            ++start[i + 1];
            ++start[lists.neighbour(i, r) + 1];
            distanceSum += lists.distanceTo(i, r);
        }
    for (int i = 0; i < n; ++i) start[i + 1] += start[i];
    struct Entry {
        int other;
        int row;  // the row that picked the pair
        double d;
    };
    std::vector<Entry> entries(static_cast<std::size_t>(start[n]));
    std::vector<long long> fill(start.begin(), start.end() - 1);
    for (int i = 0; i < n; ++i)
        for (int r = 0; r < picks; ++r) {
            const int j = lists.neighbour(i, r);
            const double d = lists.distanceTo(i, r);
            entries[fill[i]++] = Entry{j, i, d};
            entries[fill[j]++] = Entry{i, i, d};
        }
    g.offsets.assign(static_cast<std::size_t>(n) + 1, 0);
    g.neighbours.reserve(entries.size());
    g.distances.reserve(entries.size());
    for (int i = 0; i < n; ++i) {
        const auto first = entries.begin() + start[i];
        const auto last = entries.begin() + start[i + 1];
        std::sort(first, last, [](const Entry& a, const Entry& b) {
            return a.other < b.other || (a.other == b.other && a.row < b.row);
        });
        for (auto e = first; e != last; ++e) {
            if (e + 1 != last && (e + 1)->other == e->other) continue;  // the later pick wins
            g.neighbours.push_back(e->other);
            g.distances.push_back(e->d);
        }
        g.offsets[i + 1] = static_cast<int>(g.neighbours.size());
    }
    g.trueEntries = static_cast<long long>(g.neighbours.size());
    g.K = static_cast<double>(g.trueEntries) / n;
    g.durchabst = distanceSum / (n * g.K);
    return g;
}

}  // namespace pxc
