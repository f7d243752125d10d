#include "engine/SweepPair.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pxc {

namespace {

// A wait spins this many rounds (a few microseconds, the usual wait within a sweep),
// then yields the core; the helper sleeps once a wait outlasts kYields as well.
constexpr int kSpins = 2000;
constexpr int kYields = 200;

void relax(int round) {
    if (round < kSpins) {
#if defined(__SSE2__)
        _mm_pause();
#endif
    } else {
        std::this_thread::yield();
    }
}

}  // namespace

SweepPair::SweepPair(SwendsenWangSweep& sweep) : sweep_(sweep) {
    // About half the edges on each side, split between two rows.
    const std::size_t edges = sweep.edgeCount();
    split_ = edges > 0 ? sweep.edgeFrom(edges / 2) : sweep.points() / 2;
    splitEdge_ = edges / 2;
    while (splitEdge_ > 0 && sweep.edgeFrom(splitEdge_ - 1) >= split_) --splitEdge_;
    crossing_.resize(splitEdge_);
    helper_ = std::thread([this] { helperLoop(); });
}

SweepPair::~SweepPair() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    helper_.join();
}

void SweepPair::post(std::uint32_t request) {
    request_.store(request);
    if (asleep_.load()) {
        std::lock_guard<std::mutex> lock(mutex_);
        wake_.notify_one();
    }
}

void SweepPair::awaitHelper(std::uint32_t request) {
    for (int round = 0; answered_.load(std::memory_order_acquire) != request; ++round) relax(round);
}

void SweepPair::pause() { pausing_.store(true, std::memory_order_relaxed); }

void SweepPair::helperLoop() {
    const int NP = sweep_.points();
    const std::size_t edges = sweep_.edgeCount();
    SwendsenWangSweep::Bond* bonds = sweep_.bondScratch() + splitEdge_;
    std::uint32_t seen = 0;
    for (;;) {
        for (int round = 0; request_.load(std::memory_order_acquire) == seen; ++round) {
            if (round < kSpins + kYields && !pausing_.load(std::memory_order_relaxed)) {
                relax(round);
                continue;
            }
            // Sleep: announce it first, then look again under the lock, so a request
            // posted meanwhile is either seen here or followed by a notification.
            std::unique_lock<std::mutex> lock(mutex_);
            asleep_.store(true);
            wake_.wait(lock, [&] { return stopping_ || request_.load() != seen; });
            asleep_.store(false);
            if (request_.load() == seen) return;  // stopping
        }
        seen = request_.load(std::memory_order_acquire);
        PortableRandom random;
        random.seed(startState_);
        if (seen % 2 == 1) {
            // Bonds of the edges from the split on, drawn after those of the edges below.
            sweep_.resetClusters(split_, NP);
            random.jump(sweep_.equalEdges(0, splitEdge_));
            helperBonds_ = sweep_.drawBonds(splitEdge_, edges, random, bonds);
            sweep_.joinBonds(bonds, helperBonds_);
        } else {
            // Spins of the clusters starting from the split on.
            random.jump(sweep_.clusterStarts(0, split_));
            sweep_.drawClusterSpins(split_, NP, random);
        }
        helperState_ = random.state();
        answered_.store(seen, std::memory_order_release);
    }
}

void SweepPair::run(PortableRandom& random) {
    pausing_.store(false, std::memory_order_relaxed);
    const std::uint32_t bondsRequest = request_.load(std::memory_order_relaxed) + 1;
    startState_ = random.state();
    post(bondsRequest);

    SwendsenWangSweep::Bond* bonds = sweep_.bondScratch();
    PortableRandom mine = random;
    const std::size_t own = sweep_.drawBonds(0, splitEdge_, mine, bonds);
    ownBonds_ = own;
    sweep_.resetClusters(0, split_);
    std::size_t crossing = 0;
    for (std::size_t b = 0; b < own; ++b) {
        if (bonds[b].to < split_) sweep_.joinBond(bonds[b]);
        else crossing_[crossing++] = bonds[b];
    }
    awaitHelper(bondsRequest);
    sweep_.joinBonds(crossing_.data(), crossing);

    // The spins, from the state after all the bonds' draws.
    startState_ = helperState_;
    mine.seed(helperState_);
    post(bondsRequest + 1);
    sweep_.settlePoints(0, split_, mine);
    awaitHelper(bondsRequest + 1);
    sweep_.settleMembers(split_, sweep_.points());
    random.seed(helperState_);
}

std::vector<SwendsenWangSweep::Bond> SweepPair::lastBonds() const {
    const SwendsenWangSweep::Bond* bonds = sweep_.bondScratch();
    std::vector<SwendsenWangSweep::Bond> all(bonds, bonds + ownBonds_);
    all.insert(all.end(), bonds + splitEdge_, bonds + splitEdge_ + helperBonds_);
    return all;
}

}  // namespace pxc
