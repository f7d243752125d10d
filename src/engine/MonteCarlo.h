#pragma once
// The Swendsen-Wang Monte Carlo phase of one temperature: Potts spins on the
// neighbour graph, MCS - 1 sweeps, and the spin configurations it produced, kept
// compactly so the correlation clusters can be found from them afterwards.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/NeighbourGraph.h"
#include "engine/Sweep.h"
#include "engine/SweepPair.h"

namespace pxc {

// Which pairs of points the correlation clusters test: every pair (matrix runs), or
// only the edges of the neighbour graph (graph runs, where N x N pairs are too many).
enum class CorrelatedPairs { All, Edges };

// The spins of one Monte Carlo phase. Only equality of two spins within the same
// sample matters, so each sample stores codes that are equal exactly where spins are.
// The samples are kept in blocks of at most `blockLength`: when all samples fit in one
// block (the usual case) they are kept whole; otherwise each full block is folded
// into per-pair counts, so memory stays within the budget for any MCS.
struct SpinHistory {
    int NP = 0;
    int samples = 0;          // sweeps recorded (MCS - 1)
    int blockLength = 0;      // samples per block
    int codeBytes = 1;        // 1 (uint8 codes) or 2 (uint16 codes)
    std::vector<int> initial; // the initial configuration (NP spins)
    // Point-major rows of `blockLength` codes: point i's codes start at i * blockLength.
    std::vector<std::uint8_t> codes8;
    std::vector<std::uint16_t> codes16;
    // Equal-spin counts of the folded blocks for pairs i < j, row-major; empty when
    // all samples are in one block. With `edges` set, one count per entry of the
    // graph's adjacency (entry e of row i counts pair i, neighbours[e]; only entries
    // with neighbours[e] > i are kept up to date).
    std::vector<std::uint32_t> pairCounts;
    const NeighbourGraph* edges = nullptr;

    bool folded() const { return !pairCounts.empty(); }
    // Index of pair i < j in pairCounts.
    std::size_t pairIndex(int i, int j) const {
        return static_cast<std::size_t>(i) * (2 * static_cast<std::size_t>(NP) - i - 1) / 2 +
               (j - i - 1);
    }
    // Adds the first `length` samples of the block to pairCounts.
    void foldBlock(int length);
};

// Memory for the sample codes of one temperature before blocks are folded.
constexpr std::size_t kDefaultHistoryBudget = std::size_t(256) << 20;

class MonteCarloPhase {
public:
    MonteCarloPhase(const NeighbourGraph& graph, int Q, int MCS,
                    std::size_t historyBudget = kDefaultHistoryBudget,
                    CorrelatedPairs pairs = CorrelatedPairs::All);
    ~MonteCarloPhase();
    // Shares every sweep with a helper thread from now on (the same draws and spins).
    // On the shared two-core machine it was measured on this was slower than one
    // thread (hand-offs wait for the other thread to be scheduled), so the ladder
    // keeps each phase on one thread and overlaps phases instead. Where no thread
    // can be started, the sweeps stay on this one.
    void shareSweeps();
    // Reseeds the process generator with 42 and runs the phase at temperature T.
    void run(double T, SpinHistory& history);
    // The same phase on a generator of its own, seeded with 42; returns the state the
    // process generator would have after run(). Touches no shared state, so the next
    // temperature can be simulated while the caller evaluates this one.
    std::uint32_t simulate(double T, SpinHistory& history);

private:
    // Writes the current spins as sample `sample` of the stage.
    void recordSample(int sample, SpinHistory& history);
    // Moves the stage's first `count` samples into the current block of the history,
    // at sample `column` of the block.
    void moveStage(int column, int count, SpinHistory& history);

    const NeighbourGraph& graph_;
    int Q_;
    int MCS_;
    std::size_t historyBudget_;
    CorrelatedPairs pairs_;
    SwendsenWangSweep sweep_;
    std::unique_ptr<SweepPair> pair_;  // when sweeps are shared
    // The latest samples, sample-major (NP codes per sample): a sweep writes one
    // contiguous row, and a few dozen samples at a time are transposed into the
    // point-major history.
    std::vector<std::uint8_t> stage8_;
    std::vector<std::uint16_t> stage16_;
};

}  // namespace pxc
