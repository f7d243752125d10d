#include "engine/MonteCarlo.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/random.h"

namespace pxc {

namespace {

// A spin value: trunc(r / 32767.0 * Q); a draw of 32767 gives Q itself.
int drawSpin(int Q) {
    return static_cast<int>(processRandom().next() / 32767.0 * Q);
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
    bondProbability_.resize(edgeJ_.size());
}

void MonteCarloPhase::run(double T, SpinHistory& history) {
    const int NP = graph_.NP;
    PortableRandom& random = processRandom();
    random.seed(42);

    for (std::size_t e = 0; e < edgeJ_.size(); ++e)
        bondProbability_[e] = 1 - std::exp(-edgeJ_[e] / T);

    history.NP = NP;
    history.samples = MCS_ > 1 ? MCS_ - 1 : 0;
    history.codeBytes = Q_ <= 255 ? 1 : 2;
    const std::size_t rowBytes = static_cast<std::size_t>(NP > 0 ? NP : 1) * history.codeBytes;
    const std::size_t fitting = std::max<std::size_t>(1, historyBudget_ / rowBytes);
    history.blockLength = static_cast<int>(std::min<std::size_t>(history.samples, fitting));
    const std::size_t cells = static_cast<std::size_t>(NP) * history.blockLength;
    if (history.codeBytes == 1) {
        history.codes8.resize(cells);
        history.codes16.clear();
    } else {
        history.codes16.resize(cells);
        history.codes8.clear();
    }
    history.pairCounts.clear();
    if (history.blockLength < history.samples && NP > 1)
        history.pairCounts.assign(static_cast<std::size_t>(NP) * (NP - 1) / 2, 0);

    history.initial.resize(static_cast<std::size_t>(NP));
    for (int i = 0; i < NP; ++i) history.initial[i] = drawSpin(Q_);
    spins_ = history.initial;

    for (int sweep = 0; sweep < history.samples; ++sweep) {
        // Freeze bonds between equal neighbouring spins with probability p: one draw per
        // such pair in row-major order; bonds between unequal spins always break.
        sets_.reset(NP);
        for (std::size_t e = 0; e < edgeFrom_.size(); ++e) {
            const int i = edgeFrom_[e];
            const int j = edgeTo_[e];
            if (spins_[i] != spins_[j]) continue;
            const double z = random.next() / 32767.0;
            if (!(z > bondProbability_[e])) sets_.unite(i, j);
        }
        const int NC = Schnitt(sets_, cluster_, rootLabel_);
        cluspi_.resize(static_cast<std::size_t>(NC) + 1);
        for (int c = 1; c <= NC; ++c) cluspi_[c] = drawSpin(Q_);
        for (int s = 0; s < NP; ++s) spins_[s] = cluspi_[cluster_[s]];
        const int slot = history.blockLength > 0 ? sweep % history.blockLength : 0;
        recordSample(slot, history);
        if (history.folded() && slot + 1 == history.blockLength) history.foldBlock(slot + 1);
    }
    // The last, partly filled block.
    if (history.folded() && history.samples % history.blockLength != 0)
        history.foldBlock(history.samples % history.blockLength);
}

void MonteCarloPhase::recordSample(int sample, SpinHistory& history) {
    const int NP = graph_.NP;
    const std::size_t stride = static_cast<std::size_t>(history.blockLength);
    if (history.codeBytes == 1) {
        for (int s = 0; s < NP; ++s)
            history.codes8[s * stride + sample] = static_cast<std::uint8_t>(spins_[s]);
        return;
    }
    if (Q_ <= 65535) {
        for (int s = 0; s < NP; ++s)
            history.codes16[s * stride + sample] = static_cast<std::uint16_t>(spins_[s]);
        return;
    }
    // Spin values beyond 16 bits: number the values of this sample in order of first
    // appearance (at most NP <= 5000 distinct values).
    std::unordered_map<int, std::uint16_t> code;
    for (int s = 0; s < NP; ++s) {
        const auto it = code.emplace(spins_[s], static_cast<std::uint16_t>(code.size())).first;
        history.codes16[s * stride + sample] = it->second;
    }
}

}  // namespace pxc
