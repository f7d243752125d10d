// The sequential run: the stable-cluster search and the tree records.
#include <functional>
#include <set>

#include "engine/GenerateMatrix.h"
#include "engine/random.h"
#include "engine/sequential_cl.h"
#include "engine_fixtures.h"
#include "support/saved_experiment.h"

namespace pxc {
namespace {

using testing::planeMatrixText;
using testing::readFile;
using testing::RecordingSink;
using testing::ScratchDir;
using testing::splitLines;
using testing::writeFile;

// Labels of `NP` points over steps: at each step points 0 .. clusterSize-1 form
// cluster 1, every other point is alone.
std::vector<int> oneClusterPerStep(int NP, const std::vector<int>& clusterSizes) {
    std::vector<int> labels;
    for (int size : clusterSizes) {
        int next = 1;
        for (int i = 0; i < NP; ++i) labels.push_back(i < size ? 1 : ++next);
    }
    return labels;
}

std::vector<int> rowNumbers(int NP) {
    std::vector<int> numbers;
    for (int i = 1; i <= NP; ++i) numbers.push_back(i);
    return numbers;
}

StableClusterResult search(int NP, const std::vector<int>& labels, int steps, double toleranz,
                           int stabmin, int mins = 1) {
    StableClusterInput input;
    input.NP = NP;
    input.stepnumber = steps;
    input.labels = &labels;
    input.mins = mins;
    input.stabmin = stabmin;
    input.deltaT = 0.5;
    input.toleranz = toleranz;
    return biggest(input, rowNumbers(NP));
}

TEST(BiggestTest, SizeToleranceDecidesWhetherAStabilityRunGoesOn) {
    // A cluster of h points at step 1 and v points at step 2: with stabmin = 2 the node
    // has structure exactly when the run of point 0 reaches length 2.
    struct Case {
        double toleranz;
        int h, v;
        bool extends;
    };
    const Case cases[] = {
        // toleranz 5: grenze 22, a cluster of 100 may hold 96 ... 104 points next.
        {5, 100, 96, true}, {5, 100, 104, true}, {5, 100, 95, false}, {5, 100, 105, false},
        {5, 21, 21, true}, {5, 21, 22, false}, {5, 20, 21, false},
        // toleranz 10: grenze 12, an 11-point cluster must keep 11 points exactly.
        {10, 11, 11, true}, {10, 11, 12, false}, {10, 11, 10, false},
        {10, 100, 91, true}, {10, 100, 109, true}, {10, 100, 90, false}, {10, 100, 110, false},
        // toleranz 0: grenze infinite, every size must stay exactly.
        {0, 100, 100, true}, {0, 100, 101, false}, {0, 100, 99, false},
    };
    const int NP = 300;
    for (const Case& c : cases) {
        const std::vector<int> labels = oneClusterPerStep(NP, {c.h, c.v});
        const StableClusterResult r = search(NP, labels, 2, c.toleranz, 2);
        EXPECT_EQ(!r.nostruc, c.extends)
            << "toleranz " << c.toleranz << ", " << c.h << " -> " << c.v;
        if (!r.nostruc) {
            // The stable cluster is taken at the first step of its run.
            EXPECT_EQ(r.stablesize[0], c.h);
            EXPECT_EQ(r.stablesize[2], 2 * 0.5);
            EXPECT_EQ(r.StableClusterNumbers[0].size(), static_cast<std::size_t>(c.h));
            EXPECT_EQ(r.StableClusterNumbers[0].size() + r.StableClusterNumbers[1].size(),
                      static_cast<std::size_t>(NP));
        }
    }
}

TEST(BiggestTest, LongestRunWithinTheBoundsWins) {
    const int NP = 100;
    // Cluster of 30 for steps 1-3, of 50 for steps 4-8: the second run is longer.
    std::vector<int> labels = oneClusterPerStep(NP, {30, 30, 30, 50, 50, 50, 50, 50});
    StableClusterResult r = search(NP, labels, 8, 5, 3);
    ASSERT_FALSE(r.nostruc);
    EXPECT_EQ(r.stablesize[0], 50);
    EXPECT_EQ(r.stablesize[2], 5 * 0.5);
    EXPECT_EQ(r.StableClusterNumbers[0], rowNumbers(50));

    // A cluster holding 90 % or more of the points at the start of its run is never
    // the stable one; above 95 % it marks the ferromagnetic phase (T_ferro).
    labels = oneClusterPerStep(NP, {96, 96, 96, 96, 30});
    r = search(NP, labels, 5, 5, 2);
    EXPECT_TRUE(r.nostruc);
    EXPECT_EQ(r.stablesize[1], 4 * 0.5);

    // Clusters not larger than mins never become stable.
    labels = oneClusterPerStep(NP, {20, 20, 20});
    EXPECT_TRUE(search(NP, labels, 3, 5, 2, 20).nostruc);
    EXPECT_FALSE(search(NP, labels, 3, 5, 2, 19).nostruc);
}

TEST(BiggestTest, NodesWithoutARecordedRunAreLeaves) {
    const int NP = 10;
    const std::vector<int> labels = oneClusterPerStep(NP, {5, 7, 2});
    // stabmin 1 but no cluster kept its size for two steps: no stability run exists.
    EXPECT_TRUE(search(NP, labels, 3, 5, 1).nostruc);
    // No temperature steps at all (zero or negative step counts).
    EXPECT_TRUE(search(NP, labels, 0, 5, 1).nostruc);
    EXPECT_TRUE(search(NP, labels, -2, 5, 1).nostruc);
    EXPECT_TRUE(search(0, {}, 1, 5, 1).nostruc);
}

const std::string kHeader = testing::SavedExperiment().sequential().text();

std::string runSequential(const ScratchDir& dir, const std::string& matrix,
                          const ClusteringParams& params, RecordingSink& sink,
                          RunStatus expected = RunStatus::Completed) {
    const std::string matrixPath = dir.file("m.txt");
    const std::string experimentPath = dir.file("e.txt");
    writeFile(matrixPath, matrix);
    writeFile(experimentPath, kHeader);
    EXPECT_EQ(SequentalClusteringAlgorithm(params, matrixPath, experimentPath, sink), expected);
    const std::string text = readFile(experimentPath);
    EXPECT_EQ(text.substr(0, kHeader.size()), kHeader);
    return text.substr(std::min(text.size(), kHeader.size()));
}

TEST(SequentialRunTest, RootWithoutStableClusterWritesExactlyTwoLines) {
    ScratchDir dir;
    ClusteringParams params;
    params.schwelle = 1.0;  // every point alone: the ladder stops at its first temperature
    RecordingSink sink;
    const std::string matrix = testing::matrixText(testing::lineDistances({0, 1, 2, 5, 6}));
    EXPECT_EQ(runSequential(dir, matrix, params, sink), "0: Size=5, T_ferro=0\n1, 2, 3, 4, 5, \n");
    EXPECT_EQ(runSequential(dir, "", params, sink), "0: Size=0, T_ferro=0\n\n");
    // The run sets its own status texts, as the superparamagnetic run does.
    const std::vector<std::string> statuses = {"Algorithm is running...", "Calculations have been completed"};
    EXPECT_EQ(sink.statuses, (std::vector<std::string>{statuses[0], statuses[1], statuses[0], statuses[1]}));
}

TEST(SequentialRunTest, TreeRecordsArePreOrderAndPartitionThePoints) {
    ScratchDir dir;
    processRandom().seed(11);
    const std::string matrix = planeMatrixText(drawGroupedPoints(testMatrixGroups(60)));
    ClusteringParams params;
    params.MCS = 60;
    params.mins = 5;
    params.stabmin = 2;
    RecordingSink sink;
    const std::vector<std::string> lines =
        splitLines(runSequential(dir, matrix, params, sink));

    // Walk the records: a node's record, then its first subtree, then its second.
    std::size_t next = 0;
    std::set<int> seen;
    int leaves = 0;
    std::function<int(long long)> node = [&](long long number) -> int {
        EXPECT_LT(next, lines.size());
        if (next >= lines.size()) return 0;
        const std::string& line = lines[next++];
        const std::string prefix = std::to_string(number) + ": Size=";
        EXPECT_EQ(line.substr(0, prefix.size()), prefix) << line;
        const int size = std::stoi(line.substr(prefix.size()));
        if (line.find(", T_cl=") != std::string::npos) {
            const int first = node(10 * number + 1);
            const int second = node(10 * number + 2);
            EXPECT_EQ(first + second, size) << line;
            EXPECT_GT(first, 0);
            return size;
        }
        ++leaves;
        EXPECT_EQ(line.find(", s_T=") != std::string::npos, number % 2 == 1) << line;
        std::istringstream points(lines[next++]);
        int count = 0;
        int previous = 0;
        for (int p; points >> p; points.ignore(1)) {
            EXPECT_GT(p, previous);
            EXPECT_TRUE(seen.insert(p).second);
            previous = p;
            ++count;
        }
        EXPECT_EQ(count, size);
        return size;
    };
    EXPECT_EQ(node(0), 60);
    EXPECT_EQ(next, lines.size());
    EXPECT_EQ(seen.size(), 60u);
    EXPECT_GE(leaves, 2) << "the grouped points split at least once";
    EXPECT_EQ(sink.gauges.back(), params.NTsteps);
}

TEST(SequentialRunTest, StepWidthFallsBackToDeltaTminAndRefusesEndlessLadders) {
    ClusteringParams params;
    params.Tmin = 1.0;
    params.Tmax = 0.5;
    params.deltaTmin = 0.01;
    EXPECT_EQ(sequentialStepWidth(params), 0.01);
    params.Tmax = 12.0;
    params.NTsteps = 10;
    EXPECT_DOUBLE_EQ(sequentialStepWidth(params), 1.1);

    ScratchDir dir;
    params.Tmax = params.Tmin;
    params.deltaTmin = 0.0;
    RecordingSink sink;
    EXPECT_EQ(runSequential(dir, "0 1\n1 0\n", params, sink, RunStatus::InvalidParameters), "");
    EXPECT_EQ(sink.errors.size(), 1u);
}

}  // namespace
}  // namespace pxc
