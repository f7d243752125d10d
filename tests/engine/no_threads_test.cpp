// A process that gets no new thread (a limit on processes or on memory) still runs:
// the work meant for other threads is done on the thread that asks for it, and the
// records are byte for byte those of a run on every core.
#include <cmath>
#include <functional>
#include <sstream>

#include "engine/GenerateMatrix.h"
#include "engine/MonteCarlo.h"
#include "engine/clustering.h"
#include "engine/random.h"
#include "engine/sequential_cl.h"
#include "engine_fixtures.h"
#include "plane_graph.h"
#include "support/no_new_threads.h"

namespace pxc {
namespace {

using testing::NoNewThreads;
using testing::readFile;
using testing::RecordingSink;
using testing::ScratchDir;
using testing::writeFile;

// A matrix of grouped points large enough for every part of a run to spread over the
// cores: the reading (over 1 MB of text), the neighbour picks and the correlation
// clusters (1000 points and more), the overlapping temperatures.
std::string groupedMatrix(int n) {
    processRandom().seed(5);
    const std::vector<PlanePoint> points = drawGroupedPoints(testMatrixGroups(n));
    std::ostringstream text;
    text.precision(6);
    for (const PlanePoint& a : points) {
        for (std::size_t j = 0; j < points.size(); ++j)
            text << (j ? " " : "") << std::hypot(a.x - points[j].x, a.y - points[j].y);
        text << '\n';
    }
    return text.str();
}

using RunFunction = std::function<RunStatus(const ClusteringParams&, const std::string&, const std::string&, ProgressSink&)>;

std::string recordsOf(const ScratchDir& dir, const RunFunction& run, const ClusteringParams& params) {
    const std::string experiment = dir.file("e.txt");
    writeFile(experiment, "");
    RecordingSink sink;
    EXPECT_EQ(run(params, dir.file("m.txt"), experiment, sink), RunStatus::Completed);
    return readFile(experiment);
}

TEST(NoThreadsTest, RunsWriteTheSameRecordsOnOneThread) {
    ScratchDir dir;
    writeFile(dir.file("m.txt"), groupedMatrix(1000));
    ClusteringParams spmc;
    spmc.MCS = 20;
    spmc.Tmin = 0.02;
    spmc.Tmax = 0.2;
    spmc.NTsteps = 3;
    ClusteringParams sequential = spmc;
    sequential.mins = 100;
    struct Case {
        const char* name;
        RunFunction run;
        ClusteringParams params;
    };
    const Case cases[] = {
        {"superparamagnetic",
         [](const ClusteringParams& p, const std::string& m, const std::string& e, ProgressSink& s) {
             return ClusteringAlgorithm(p, m, e, s);
         },
         spmc},
        {"sequential",
         [](const ClusteringParams& p, const std::string& m, const std::string& e, ProgressSink& s) {
             return SequentalClusteringAlgorithm(p, m, e, s);
         },
         sequential},
    };
    for (const Case& c : cases) {
        const std::string everyCore = recordsOf(dir, c.run, c.params);
        ASSERT_FALSE(everyCore.empty()) << c.name;
        std::string oneThread;
        {
            NoNewThreads refused;
            oneThread = recordsOf(dir, c.run, c.params);
        }
        EXPECT_EQ(oneThread, everyCore) << c.name;
    }
}

TEST(NoThreadsTest, SweepsMeantToBeSharedStayOnThisThread) {
    processRandom().seed(8);
    const NeighbourGraph graph = testing::planeGraph(drawGroupedPoints(testMatrixGroups(200)), 5);
    MonteCarloPhase alone(graph, 10, 40);
    MonteCarloPhase shared(graph, 10, 40);
    {
        NoNewThreads refused;
        shared.shareSweeps();
    }
    SpinHistory one;
    SpinHistory two;
    EXPECT_EQ(shared.simulate(0.05, two), alone.simulate(0.05, one));
    EXPECT_EQ(two.codes8, one.codes8);
}

}  // namespace
}  // namespace pxc
