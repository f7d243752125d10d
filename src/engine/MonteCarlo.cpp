#include "engine/MonteCarlo.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/random.h"

namespace pxc {

namespace {

// The spin value of a draw r: trunc(r / 32767.0 * Q); a draw of 32767 gives Q itself.
int spinOfDraw(int r, int Q) { return static_cast<int>(r / 32767.0 * Q); }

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
void foldCodes(SpinHistory& history, const Code* codes, int length) {
    const std::size_t stride = static_cast<std::size_t>(history.blockLength);
    std::size_t pair = 0;
    for (int i = 0; i < history.NP; ++i) {
        const Code* rowI = codes + i * stride;
        for (int j = i + 1; j < history.NP; ++j, ++pair) {
            const Code* rowJ = codes + j * stride;
            std::uint32_t equal = 0;
            for (int k = 0; k < length; ++k) equal += rowI[k] == rowJ[k];
            history.pairCounts[pair] += equal;
        }
    }
}

}  // namespace

void SpinHistory::foldBlock(int length) {
    if (codeBytes == 1) foldCodes(*this, codes8.data(), length);
    else foldCodes(*this, codes16.data(), length);
}

MonteCarloPhase::MonteCarloPhase(const NeighbourGraph& graph, int Q, int MCS,
                                 std::size_t historyBudget)
    : graph_(graph), Q_(Q), MCS_(MCS), historyBudget_(historyBudget) {
    for (int i = 0; i < graph.NP; ++i) {
        for (int e = graph.offsets[i]; e < graph.offsets[i + 1]; ++e) {
            const int j = graph.neighbours[e];
            if (j <= i) continue;
            edgeFrom_.push_back(i);
            edgeTo_.push_back(j);
            edgeJ_.push_back(graph.coupling(graph.distances[e]));
        }
    }
    survivingDraws_.resize(edgeJ_.size());
    bonds_.resize(edgeJ_.size());
    spinOfDraw_.resize(PortableRandom::kMax + 1);
    for (int r = 0; r <= PortableRandom::kMax; ++r) spinOfDraw_[r] = spinOfDraw(r, Q);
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

    for (std::size_t e = 0; e < edgeJ_.size(); ++e)
        survivingDraws_[e] = survivingDraws(1 - std::exp(-edgeJ_[e] / T));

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
    if (history.blockLength < history.samples && NP > 1)
        history.pairCounts.assign(static_cast<std::size_t>(NP) * (NP - 1) / 2, 0);

    history.initial.resize(static_cast<std::size_t>(NP));
    for (int i = 0; i < NP; ++i) history.initial[i] = spinOfDraw_[random.next()];
    spins_ = history.initial;

    int staged = 0;  // samples in the stage, not yet in the history
    for (int sweep = 0; sweep < history.samples; ++sweep) {
        // Freeze bonds between equal neighbouring spins: one draw per such pair in
        // row-major order; bonds between unequal spins always break.
        // The draw is made on a copy that is kept only for equal spins, so the loop
        // has no hard-to-predict branch; the surviving bonds are joined afterwards.
        std::size_t bonds = 0;
        for (std::size_t e = 0; e < edgeFrom_.size(); ++e) {
            const bool equal = spins_[edgeFrom_[e]] == spins_[edgeTo_[e]];
            PortableRandom drawn = random;
            const bool survives = drawn.next() < survivingDraws_[e];
            random = equal ? drawn : random;
            bonds_[bonds] = static_cast<int>(e);
            bonds += equal && survives;
        }
        sets_.reset(NP);
        for (std::size_t b = 0; b < bonds; ++b) sets_.unite(edgeFrom_[bonds_[b]], edgeTo_[bonds_[b]]);
        // New spins, one draw per Swendsen-Wang cluster in the order of the clusters'
        // lowest points. A set's root is its lowest point, which comes first.
        for (int s = 0; s < NP; ++s) {
            const int root = sets_.find(s);
            const bool first = root == s;
            PortableRandom drawn = random;
            const int spin = spinOfDraw_[drawn.next()];
            random = first ? drawn : random;
            spins_[s] = first ? spin : spins_[root];
        }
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
    const std::size_t offset = static_cast<std::size_t>(sample) * NP;
    if (history.codeBytes == 1) {
        std::uint8_t* out = stage8_.data() + offset;
        for (int s = 0; s < NP; ++s) out[s] = static_cast<std::uint8_t>(spins_[s]);
        return;
    }
    std::uint16_t* out = stage16_.data() + offset;
    if (Q_ <= 65535) {
        for (int s = 0; s < NP; ++s) out[s] = static_cast<std::uint16_t>(spins_[s]);
        return;
    }
    // Spin values beyond 16 bits: number the values of this sample in order of first
    // appearance (at most NP <= 5000 distinct values).
    std::unordered_map<int, std::uint16_t> code;
    for (int s = 0; s < NP; ++s)
        out[s] = code.emplace(spins_[s], static_cast<std::uint16_t>(code.size())).first->second;
}

}  // namespace pxc
