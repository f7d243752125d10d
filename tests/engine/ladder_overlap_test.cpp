// The ladder simulates the next temperature while it evaluates the current one; the
// result must be that of doing one temperature after the other.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Correlation.h"
#include "engine/GenerateMatrix.h"
#include "engine/MonteCarlo.h"
#include "engine/TemperatureLadder.h"
#include "engine/random.h"
#include "plane_graph.h"

namespace pxc {
namespace {

using testing::LadderLog;

TEST(LadderOverlapTest, SameClustersAndGeneratorStateAsOneTemperatureAfterAnother) {
    processRandom().seed(9);
    const std::vector<PlanePoint> points = drawGroupedPoints(testMatrixGroups(400));
    const NeighbourGraph graph = testing::planeGraph(points, 5);

    LadderSettings settings;
    settings.MCS = 60;
    settings.deltaT = 0.02;
    settings.stopBelow = 200;  // stops once the groups fall apart, a few steps up
    processRandom().seed(1234);
    LadderLog log;
    NullProgressSink quiet;
    const double Tfinal = runTemperatureLadder(graph, settings, quiet, log).Tfinal;
    const std::uint32_t stateAfterLadder = processRandom().state();
    ASSERT_GE(log.temperatures.size(), 2u);
    EXPECT_EQ(Tfinal, log.temperatures.back());

    MonteCarloPhase phase(graph, settings.Q, settings.MCS);
    CorrelationClusters clusters;
    SpinHistory history;
    std::vector<int> labels;
    for (std::size_t t = 0; t < log.temperatures.size(); ++t) {
        phase.run(log.temperatures[t], history);
        clusters.find(graph, history, settings.MCS, settings.schwelle, labels);
        EXPECT_EQ(labels, log.labels[t]) << "T " << log.temperatures[t];
    }
    EXPECT_EQ(processRandom().state(), stateAfterLadder);
}

}  // namespace
}  // namespace pxc
