#include "engine/MonteCarlo.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>

#include "engine/random.h"

namespace pxc {

namespace {

// Samples gathered sample-major before they are moved into the point-major history.
constexpr int kStageSamples = 64;

// Copies the `count` samples of the sample-major stage (NP codes per sample) into
// columns column ... column + count - 1 of the point-major rows of `codes` (stride
// codes per point), a band of points at a time.
template <typename Code>
void transposeSamples(const std::vector<Code>& stage, int NP, int count, std::size_t column,
                      std::size_t stride, std::vector<Code>& codes) {
    constexpr int kBand = 64;
    for (int first = 0; first < NP; first += kBand) {
        const int last = std::min(NP, first + kBand);
        for (int k = 0; k < count; ++k) {
            const Code* sample = stage.data() + static_cast<std::size_t>(k) * NP;
            for (int s = first; s < last; ++s) codes[s * stride + column + k] = sample[s];
        }
    }
}

template <typename Code>
int equalSamples(const Code* rowI, const Code* rowJ, int length) {
    int equal = 0;
    for (int k = 0; k < length; ++k) equal += rowI[k] == rowJ[k];
    return equal;
}

template <typename Code>
void foldCodes(SpinHistory& history, const Code* codes, int length) {
    const std::size_t stride = static_cast<std::size_t>(history.blockLength);
    if (const NeighbourGraph* graph = history.edges) {
        for (int i = 0; i < history.NP; ++i)
            for (int e = graph->offsets[i]; e < graph->offsets[i + 1]; ++e) {
                const int j = graph->neighbours[e];
                if (j > i) history.pairCounts[e] += equalSamples(codes + i * stride, codes + j * stride, length);
            }
        return;
    }
    std::size_t pair = 0;
    for (int i = 0; i < history.NP; ++i) {
        const Code* rowI = codes + i * stride;
        for (int j = i + 1; j < history.NP; ++j, ++pair) {
            history.pairCounts[pair] += equalSamples(rowI, codes + j * stride, length);
        }
    }
}

}  // namespace

void SpinHistory::foldBlock(int length) {
    if (codeBytes == 1) foldCodes(*this, codes8.data(), length);
    else foldCodes(*this, codes16.data(), length);
}

MonteCarloPhase::MonteCarloPhase(const NeighbourGraph& graph, int Q, int MCS,
                                 std::size_t historyBudget, CorrelatedPairs pairs)
    : graph_(graph), Q_(Q), MCS_(MCS), historyBudget_(historyBudget), pairs_(pairs), sweep_(graph, Q) {}

MonteCarloPhase::~MonteCarloPhase() = default;

void MonteCarloPhase::shareSweeps() {
    if (pair_) return;
    try {
        pair_ = std::make_unique<SweepPair>(sweep_);
    } catch (const std::system_error&) {
        // No helper thread to be had: the sweeps stay on this thread, with the same
        // bonds, spins and draws.
    }
}

void MonteCarloPhase::run(double T, SpinHistory& history) {
    processRandom().seed(simulate(T, history));
}

std::uint32_t MonteCarloPhase::simulate(double T, SpinHistory& history) {
    const int NP = graph_.NP;
    // A generator of its own (reseeded like the process generator) keeps its state in
    // registers and leaves the process generator to the caller.
    PortableRandom random;
    random.seed(42);

    sweep_.setTemperature(T);

    history.NP = NP;
    history.samples = MCS_ > 1 ? MCS_ - 1 : 0;
    history.codeBytes = Q_ <= 255 ? 1 : 2;
    const std::size_t rowBytes = static_cast<std::size_t>(NP > 0 ? NP : 1) * history.codeBytes;
    const std::size_t fitting = std::max<std::size_t>(1, historyBudget_ / rowBytes);
    history.blockLength = static_cast<int>(std::min<std::size_t>(history.samples, fitting));
    const std::size_t cells = static_cast<std::size_t>(NP) * history.blockLength;
    const int stageLength = std::max(1, std::min(history.blockLength, kStageSamples));
    const std::size_t stageCells = static_cast<std::size_t>(NP) * stageLength;
    if (history.codeBytes == 1) {
        history.codes8.resize(cells);
        history.codes16.clear();
        stage8_.resize(stageCells);
    } else {
        history.codes16.resize(cells);
        history.codes8.clear();
        stage16_.resize(stageCells);
    }
    history.pairCounts.clear();
    history.edges = pairs_ == CorrelatedPairs::Edges ? &graph_ : nullptr;
    if (history.blockLength < history.samples && NP > 1)
        history.pairCounts.assign(history.edges ? graph_.neighbours.size() : static_cast<std::size_t>(NP) * (NP - 1) / 2, 0);

    history.initial.resize(static_cast<std::size_t>(NP));
    for (int i = 0; i < NP; ++i) history.initial[i] = sweep_.spinOfDraw(random.next());
    sweep_.spins() = history.initial;

    int staged = 0;  // samples in the stage, not yet in the history
    for (int sweep = 0; sweep < history.samples; ++sweep) {
        if (pair_) pair_->run(random);
        else sweep_.run(random);
        const int slot = sweep % history.blockLength;
        recordSample(staged, history);
        ++staged;
        const bool blockFull = slot + 1 == history.blockLength;
        if (staged == stageLength || blockFull) {
            moveStage(slot + 1 - staged, staged, history);
            staged = 0;
        }
        if (blockFull && history.folded()) history.foldBlock(history.blockLength);
    }
    // The last, partly filled block.
    const int lastBlock = history.blockLength > 0 ? history.samples % history.blockLength : 0;
    if (staged > 0) moveStage(lastBlock - staged, staged, history);
    if (lastBlock != 0 && history.folded()) history.foldBlock(lastBlock);
    if (pair_) pair_->pause();
    return random.state();
}

void MonteCarloPhase::moveStage(int column, int count, SpinHistory& history) {
    const int NP = graph_.NP;
    const std::size_t stride = static_cast<std::size_t>(history.blockLength);
    const std::size_t at = static_cast<std::size_t>(column);
    if (history.codeBytes == 1) transposeSamples(stage8_, NP, count, at, stride, history.codes8);
    else transposeSamples(stage16_, NP, count, at, stride, history.codes16);
}

void MonteCarloPhase::recordSample(int sample, SpinHistory& history) {
    const int NP = graph_.NP;
    const std::vector<int>& spins = sweep_.spins();
    const std::size_t offset = static_cast<std::size_t>(sample) * NP;
    if (history.codeBytes == 1) {
        std::uint8_t* out = stage8_.data() + offset;
        for (int s = 0; s < NP; ++s) out[s] = static_cast<std::uint8_t>(spins[s]);
        return;
    }
    std::uint16_t* out = stage16_.data() + offset;
    if (Q_ <= 65535) {
        for (int s = 0; s < NP; ++s) out[s] = static_cast<std::uint16_t>(spins[s]);
        return;
    }
    // Spin values beyond 16 bits: number the values of this sample in order of first
    // appearance (at most NP <= 5000 distinct values).
    std::unordered_map<int, std::uint16_t> code;
    for (int s = 0; s < NP; ++s)
        out[s] = code.emplace(spins[s], static_cast<std::uint16_t>(code.size())).first->second;
}

}  // namespace pxc
