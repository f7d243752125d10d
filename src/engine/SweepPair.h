#pragma once
// A Swendsen-Wang sweep shared by this thread and one persistent helper thread, with
// the very bonds, spins and generator state of the sweep on one thread.
//
// The points are split at `split`: the helper takes the edges that start at or above
// it (row-major order, so they end above it too), this thread the others. Each half
// draws its bonds from its own generator copy, the helper's jumped ahead by the
// equal-spin edges of this thread's half, which it counts itself. Bonds within a
// half are joined by that half's thread (links only point down, so the two touch
// disjoint links); bonds across the split are joined afterwards. For the new spins
// the helper counts the clusters starting below the split and draws those starting
// above it, while this thread settles the points below it; then the points above it
// copy their clusters' spins.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Sweep.h"

namespace pxc {

class SweepPair {
public:
    explicit SweepPair(SwendsenWangSweep& sweep);
    ~SweepPair();
    SweepPair(const SweepPair&) = delete;
    SweepPair& operator=(const SweepPair&) = delete;

    // One sweep, drawing from `random` exactly as SwendsenWangSweep::run.
    void run(PortableRandom& random);
    // The helper waits for the next sweep without taking a core from now on.
    void pause();

    int split() const { return split_; }
    // The surviving bonds of the last sweep in edge order (for tests).
    std::vector<SwendsenWangSweep::Bond> lastBonds() const;

private:
    void helperLoop();
    // Waits until the helper has answered request `request`.
    void awaitHelper(std::uint32_t request);
    // Hands the helper request `request`.
    void post(std::uint32_t request);

    SwendsenWangSweep& sweep_;
    int split_ = 0;             // first point of the helper's half
    std::size_t splitEdge_ = 0; // first edge of the helper's half
    std::vector<SwendsenWangSweep::Bond> crossing_;

    // What the two threads hand each other, published by the counters below.
    std::uint32_t startState_ = 0;   // generator at the start of the current part
    std::size_t ownBonds_ = 0;       // bonds this thread found in its half
    std::size_t helperBonds_ = 0;    // bonds the helper found in its half
    std::uint32_t helperState_ = 0;  // generator after the helper's draws of the part

    // Requests of this thread (odd: bonds, even: spins) and the helper's answers.
    std::atomic<std::uint32_t> request_{0};
    std::atomic<std::uint32_t> answered_{0};
    std::atomic<bool> asleep_{false};
    std::atomic<bool> pausing_{false};
    bool stopping_ = false;  // guarded by mutex_
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread helper_;
};

}  // namespace pxc
