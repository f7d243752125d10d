// The spin samples of a Monte Carlo phase pass through a small sample-major stage
// before they reach the point-major history; blocks of the history need not be
// multiples of the stage. Folded block counts must equal counts over the whole history.
#include <gtest/gtest.h>

#include <vector>

#include "engine/GenerateMatrix.h"
#include "engine/MonteCarlo.h"
#include "engine/random.h"
#include "plane_graph.h"

namespace pxc {
namespace {

TEST(SpinHistoryTest, FoldedBlocksCountWhatTheWholeHistoryHolds) {
    processRandom().seed(21);
    const std::vector<PlanePoint> points = drawGroupedPoints(testMatrixGroups(40));
    const NeighbourGraph graph = testing::planeGraph(points, 4);
    const int n = graph.NP;
    const int MCS = 301;  // 300 samples: several stage loads and a partial last one

    for (int Q : {10, 300}) {
        const std::size_t codeBytes = Q <= 255 ? 1 : 2;
        MonteCarloPhase whole(graph, Q, MCS);
        SpinHistory all;
        whole.run(0.05, all);
        ASSERT_FALSE(all.folded());
        ASSERT_EQ(all.blockLength, 300);

        for (int block : {100, 70, 64, 1}) {
            MonteCarloPhase folding(graph, Q, MCS, block * n * codeBytes);
            SpinHistory folded;
            folding.run(0.05, folded);
            ASSERT_TRUE(folded.folded()) << "block " << block;
            EXPECT_EQ(folded.initial, all.initial);
            for (int i = 0; i < n; ++i) {
                for (int j = i + 1; j < n; ++j) {
                    std::uint32_t equal = 0;
                    for (int k = 0; k < all.samples; ++k) {
                        const std::size_t a = static_cast<std::size_t>(i) * 300 + k;
                        const std::size_t b = static_cast<std::size_t>(j) * 300 + k;
                        equal += codeBytes == 1 ? all.codes8[a] == all.codes8[b]
                                                : all.codes16[a] == all.codes16[b];
                    }
                    ASSERT_EQ(folded.pairCounts[folded.pairIndex(i, j)], equal)
                        << "Q " << Q << " block " << block << " pair " << i << " " << j;
                }
            }
        }
    }
}

}  // namespace
}  // namespace pxc
