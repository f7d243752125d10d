// The superparamagnetic run: its records in the experiment file, its progress calls
// and its refusals.
#include <map>

#include "engine/GenerateMatrix.h"
#include "engine/clustering.h"
#include "engine/random.h"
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

// Runs ClusteringAlgorithm from input files to finished output and checks the returned RunStatus,
// the text added to the experiment file and the calls a RecordingSink received. Most cases go
// through runOn, which writes both files anew, runs, checks that the saved lines survived and
// hands back only what follows them. Small cases compare that text literally. For a random grouped
// matrix, expectConsistentRecords parses the text and recomputes the size lines from the
// histories. The refusals check instead that nothing was added.
const std::string kHeader = testing::SavedExperiment().text();

struct RunResult {
    RunStatus status;
    std::string records;  // what the run appended after the header
    RecordingSink sink;
};

// Both files are rewritten on each call, so one folder can serve several runs and the records of
// an earlier run never mix with those of the next.
RunResult runOn(const ScratchDir& dir, const std::string& matrix, const ClusteringParams& params) {
    const std::string matrixPath = dir.file("m.txt");
    const std::string experimentPath = dir.file("e.txt");
    writeFile(matrixPath, matrix);
    writeFile(experimentPath, kHeader);
    RunResult result;
    result.status = ClusteringAlgorithm(params, matrixPath, experimentPath, result.sink);
    const std::string text = readFile(experimentPath);
    EXPECT_EQ(text.substr(0, kHeader.size()), kHeader) << "the saved lines stay untouched";
    // substr throws when its start lies past the end, so the start is capped at the text's length.
    // A file shorter than the header then gives empty records, and the check above reports the
    // damage.
    result.records = text.substr(std::min(text.size(), kHeader.size()));
    return result;
}

std::string fourPointMatrix() {
    return testing::matrixText(testing::lineDistances({0, 1, 2, 3}));
}

TEST(ClusteringRunTest, SmallEdgeCasesWriteTheDocumentedRecords) {
    ClusteringParams isolated;  // threshold 1: no pair can exceed it
    isolated.schwelle = 1.0;
    isolated.Tmin = 0.05;
    isolated.Tmax = 1.0;
    // Tmin stays below Tmax, so this run is expected to complete without computing a temperature,
    // unlike the equal bounds refused in a later test.
    ClusteringParams aboveCeiling;
    aboveCeiling.Tmin = 6.0;
    aboveCeiling.Tmax = 7.0;
    struct Case {
        const char* what;
        std::string matrix;
        ClusteringParams params;
        std::string records;
    };
    // With every point alone, four clusters of size 1 give four "0.05 1" lines, and the run stops
    // there although Tmax is 1. Each history then holds its point's own label and a blank. With no
    // temperature at all, the four histories remain as four empty lines.
    const Case cases[] = {
        {"zero points", "", ClusteringParams{}, "[Results 2]\n"},
        {"all points alone at the first temperature", fourPointMatrix(), isolated,
         "0.05 1\n0.05 1\n0.05 1\n0.05 1\n[Results 2]\n1 \n2 \n3 \n4 \n"},
        {"first temperature above the ceiling", fourPointMatrix(), aboveCeiling,
         "[Results 2]\n\n\n\n\n"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        RunResult r = runOn(dir, c.matrix, c.params);
        EXPECT_EQ(r.status, RunStatus::Completed) << c.what;
        EXPECT_EQ(r.records, c.records) << c.what;
        EXPECT_EQ(r.sink.statuses, (std::vector<std::string>{"Algorithm is running...",
                                                             "Calculations have been completed"}))
            << c.what;
        EXPECT_TRUE(r.sink.errors.empty()) << c.what;
    }
}

TEST(ClusteringRunTest, UnreadableMatrixRunsAsZeroPoints) {
    ScratchDir dir;
    const std::string experimentPath = dir.file("e.txt");
    writeFile(experimentPath, kHeader);
    RecordingSink sink;
    ClusteringParams params;
    // A value other than the first gauge call's 1 lets the last check tell the opening call from
    // the closing one, which reports NTsteps.
    params.NTsteps = 7;
    EXPECT_EQ(ClusteringAlgorithm(params, dir.file("no-such-matrix.txt"), experimentPath, sink),
              RunStatus::Completed);
    EXPECT_EQ(readFile(experimentPath), kHeader + "[Results 2]\n");
    EXPECT_EQ(sink.gauges, (std::vector<int>{1, 7}));
}

// Reads the records back and checks what every superparamagnetic result must satisfy.
void expectConsistentRecords(const std::string& records, int NP, double Tmin, double deltaT) {
    const std::vector<std::string> lines = splitLines(records);
    const auto split = std::find(lines.begin(), lines.end(), "[Results 2]");
    // ASSERT macros return from the enclosing function, which must therefore be void. Here that
    // also keeps split + 1 from stepping past the end when the header line is missing.
    ASSERT_NE(split, lines.end());
    const std::vector<std::string> sizeLines(lines.begin(), split);
    const std::vector<std::string> historyLines(split + 1, lines.end());
    ASSERT_EQ(static_cast<int>(historyLines.size()), NP);

    // Histories: one label per temperature, each followed by a blank.
    std::vector<std::vector<int>> labels(NP);
    for (int s = 0; s < NP; ++s) {
        // back() needs a character, so this check comes first. It also means the helper is only
        // for runs with at least one temperature and one point.
        ASSERT_FALSE(historyLines[s].empty());
        ASSERT_EQ(historyLines[s].back(), ' ');
        std::istringstream in(historyLines[s]);
        int l;
        while (in >> l) labels[s].push_back(l);
        // Equal lengths make the table rectangular, which the labels[s][t] lookups below rely on.
        ASSERT_EQ(labels[s].size(), labels[0].size());
    }
    const std::size_t temperatures = labels[0].size();

    // Size lines: per temperature NNC lines (running maximum of the cluster count),
    // with the temperatures Tmin, Tmin + deltaT, ... accumulated by addition.
    std::size_t next = 0;
    // NNC never falls. If one temperature has 3 clusters and the next has 2, the second still
    // needs three lines, the last with size 0, which sizes[l] supplies for a label it has not
    // seen.
    int NNC = 0;
    double T = Tmin;
    for (std::size_t t = 0; t < temperatures; ++t, T = T + deltaT) {
        std::map<int, int> sizes;
        int clusters = 0;
        for (int s = 0; s < NP; ++s) {
            const int l = labels[s][t];
            // Labels appear in the order of the lowest point of their cluster.
            EXPECT_LE(l, clusters + 1) << "temperature " << t << " point " << s;
            // The maximum is raised only after the check, so each label is compared with those of
            // the lower points. Labels 1, 2, 1, 3 pass, while 1, 3 fails at the second point
            // because 3 exceeds 1 + 1.
            clusters = std::max(clusters, l);
            ++sizes[l];
        }
        NNC = std::max(NNC, clusters);
        char expectedT[32];
        // %g keeps six significant digits, so 0.05 + 1/110 is expected as 0.0590909.
        std::snprintf(expectedT, sizeof expectedT, "%g", T);
        for (int l = 1; l <= NNC; ++l, ++next) {
            ASSERT_LT(next, sizeLines.size());
            EXPECT_EQ(sizeLines[next], std::string(expectedT) + " " + std::to_string(sizes[l]));
        }
    }
    // Catches surplus size lines, which the loop would never look at.
    EXPECT_EQ(next, sizeLines.size());
}

TEST(ClusteringRunTest, RecordsOfAGroupedMatrixAreConsistentAndRepeatable) {
    ScratchDir dir;
    // A fixed seed makes the drawn groups, and so the matrix, the same each time the test runs.
    processRandom().seed(7);
    const std::string matrix = planeMatrixText(drawGroupedPoints(testMatrixGroups(40)));
    ClusteringParams params;
    params.MCS = 40;
    params.mins = 8;
    const RunResult first = runOn(dir, matrix, params);
    ASSERT_EQ(first.status, RunStatus::Completed);
    expectConsistentRecords(first.records, 40, params.Tmin, 1.0 / 110);

    // Several temperatures ran; the gauge counted them and ended at NTsteps.
    const std::vector<int>& gauges = first.sink.gauges;
    ASSERT_GE(gauges.size(), 3u);
    // The last entry is left out because it is NTsteps and not a count: three temperatures would
    // give 1, 2, 3, 110.
    for (std::size_t k = 0; k + 1 < gauges.size(); ++k) EXPECT_EQ(gauges[k], int(k) + 1);
    EXPECT_EQ(gauges.back(), 110);

    // Every temperature reseeds: the same input gives the same records.
    const RunResult second = runOn(dir, matrix, params);
    EXPECT_EQ(second.records, first.records);
}

TEST(ClusteringRunTest, RefusalsLeaveTheExperimentFileAsItWas) {
    ScratchDir dir;
    ClusteringParams flat;
    flat.Tmax = flat.Tmin;
    {
        const RunResult r = runOn(dir, fourPointMatrix(), flat);
        EXPECT_EQ(r.status, RunStatus::InvalidParameters);
        EXPECT_EQ(r.records, "");
        ASSERT_EQ(r.sink.errors.size(), 1u);
        EXPECT_NE(r.sink.errors[0].find("Tmax"), std::string::npos);
        // No status at all means the parameters were refused before the run announced itself as
        // running.
        EXPECT_TRUE(r.sink.statuses.empty());
    }
    {
        // The point count comes from the lines, so 5001 short lines are too many.
        std::string lines;
        for (int i = 0; i < 5001; ++i) lines += "1\n";
        const RunResult r = runOn(dir, lines, ClusteringParams{});
        EXPECT_EQ(r.status, RunStatus::TooManyPoints);
        EXPECT_EQ(r.records, "");
        EXPECT_EQ(r.sink.errors,
                  (std::vector<std::string>{
                      "The expected number of points, NP = 5001 exceeds the maximal allowable "
                      "number of points, maxindex = 5000\nThe program will be terminated."}));
        EXPECT_TRUE(r.sink.gauges.empty());
    }
    {
        // runOn cannot be used here, since it would first write the experiment file, and this case
        // needs a path whose folder does not exist.
        RecordingSink sink;
        const std::string matrixPath = dir.file("m.txt");
        writeFile(matrixPath, fourPointMatrix());
        const std::string experimentPath = dir.file("missing-folder/e.txt");
        EXPECT_EQ(ClusteringAlgorithm(ClusteringParams{}, matrixPath, experimentPath, sink),
                  RunStatus::ExperimentNotWritable);
        ASSERT_EQ(sink.errors.size(), 1u);
        EXPECT_NE(sink.errors[0].find(experimentPath), std::string::npos);
        EXPECT_TRUE(sink.gauges.empty());
        EXPECT_FALSE(std::filesystem::exists(experimentPath));
    }
}

TEST(ClusteringRunTest, FiveThousandPointsAreAccepted) {
    // 5000 lines pass the limit (every row reads as a single 1 followed by zeros).
    ScratchDir dir;
    std::string lines;
    for (int i = 0; i < 5000; ++i) lines += "1\n";
    ClusteringParams params;
    params.Tmin = 6.0;  // above the ceiling: no temperature, only the histories
    params.Tmax = 7.0;
    const RunResult r = runOn(dir, lines, params);
    EXPECT_EQ(r.status, RunStatus::Completed);
    // One empty history line per point shows that all 5000 were taken, one fewer than the count
    // refused above.
    EXPECT_EQ(r.records, "[Results 2]\n" + std::string(5000, '\n'));
}

}  // namespace
}  // namespace pxc
