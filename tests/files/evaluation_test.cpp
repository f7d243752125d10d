// The evaluation of one temperature: the order of the members, the text block of the
// evaluation file, replacing and appending, and the names of the written files.
#include "files/Evaluation.h"

#include <gtest/gtest.h>

#include "report/report_fixture.h"

namespace pxc {
namespace {

using testing::ScratchDir;

// Labels of points 1 to 4 at 0.05: 1, 2, 2, 1.
const char* const kTwoClusterRecords =
    "0.05 2\n0.05 2\n0.1 4\n0.1 0\n[Results 2]\n1 1 \n2 1 \n2 1 \n1 1 \n";

// Labels 1, 2, 2, 1 show the exchange at work: point 4 (label 1) swaps with point 2 at row 2, so
// the rows become points 1, 4, 3, 2. Cluster 2 therefore lists 3 before 2, and sorting the members
// by number would break the expected text.
TEST(Evaluation, MembersFollowTheExchangeOrderAndTheBlockIsExact) {
    const ClusterSizeData d = ClusterSizeData::fromText(testing::experimentText(false, kTwoClusterRecords));
    const Evaluation e = evaluateTemperature(d, 0);
    EXPECT_EQ(evaluationBlockText(e),
              "\n"
              "Temperature = 0.050000\n"
              "Cluster Number = 1;  Cluster Size = 2\n"
              "Members (points) = 1, 4, \n"
              "Cluster Number = 2;  Cluster Size = 2\n"
              "Members (points) = 3, 2, \n");
    // Index 1 is the record at 0.1. All four points share one label, nothing is exchanged and the
    // members stay in point order.
    const Evaluation whole = evaluateTemperature(d, 1);
    EXPECT_EQ(evaluationBlockText(whole),
              "\nTemperature = 0.100000\nCluster Number = 1;  Cluster Size = 4\n"
              "Members (points) = 1, 2, 3, 4, \n");
}

TEST(Evaluation, PointRowsCarryLabelSizeAndNumber) {
    // One inner list per point, holding one label per temperature; the 0 passed below picks the
    // first temperature. Points are numbered from 1 in the rows.
    const std::vector<std::vector<int>> labels = {{2}, {1}, {2}, {3}, {1}};
    const auto rows = evaluationPointRows(labels, 0);
    std::vector<std::vector<int>> got;
    for (const auto& r : rows) got.push_back({r.label, r.size, r.point});
    // Point 5 enters at row 1 and pushes point 1 behind point 3.
    EXPECT_EQ(got, (std::vector<std::vector<int>>{{1, 2, 2}, {1, 2, 5}, {2, 2, 3}, {2, 2, 1}, {3, 1, 4}}));
}

// The cluster rows hold texts, not numbers, and the member text keeps its ", " after the last
// member, as the evaluation file does.
TEST(Evaluation, EveryPointAloneAndLabelsWithGaps) {
    const auto alone = evaluationClusters(evaluationPointRows({{1}, {2}, {3}}, 0));
    ASSERT_EQ(alone.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(alone[k].clusterNumber, std::to_string(k + 1));
        EXPECT_EQ(alone[k].clusterSize, "1");
        EXPECT_EQ(alone[k].clusterMember, std::to_string(k + 1) + ", ");
    }
    // Labels that skip a number still give one row per cluster, never a row past the data.
    const auto gaps = evaluationClusters(evaluationPointRows({{1}, {4}, {4}}, 0));
    // The size is asserted, not just expected, because the next lines index the second row.
    ASSERT_EQ(gaps.size(), 2u);
    EXPECT_EQ(gaps[1].clusterNumber, "4");
    EXPECT_EQ(gaps[1].clusterMember, "2, 3, ");
    // No points at all give no rows, not one empty cluster.
    EXPECT_TRUE(evaluationClusters(evaluationPointRows({}, 0)).empty());
}

TEST(Evaluation, SizesLargestFirstWithTheirClusterNumbers) {
    // Clusters 4 and 2 of three points, 1 and 5 of one point, 3 of two points.
    const std::vector<std::vector<int>> labels = {{4}, {1}, {2}, {4}, {3}, {2}, {5}, {4}, {3}, {2}};
    std::vector<std::pair<int, std::vector<int>>> got;
    for (const EvaluationSizeRow& row : evaluationSizes(evaluationPointRows(labels, 0)))
        got.push_back({row.size, row.clusterNumbers});
    // Clusters of equal size share one row, their numbers ascending: size 3 holds 2 and 4 although
    // label 4 comes first in the data. Each row is {size, cluster numbers}.
    EXPECT_EQ(got, (std::vector<std::pair<int, std::vector<int>>>{{3, {2, 4}}, {2, {3}}, {1, {1, 5}}}));
    EXPECT_TRUE(evaluationSizes(evaluationPointRows({}, 0)).empty());

    const ClusterSizeData d = ClusterSizeData::fromText(testing::experimentText(false, kTwoClusterRecords));
    const Evaluation e = evaluateTemperature(d, 0);
    EXPECT_EQ(e.points, 4);
    // Two clusters of two points each make a single size row, so the number of rows is the number
    // of different sizes, not of clusters.
    ASSERT_EQ(e.sizes.size(), 1u);
    EXPECT_EQ(e.sizes[0].size, 2);
    EXPECT_EQ(e.sizes[0].clusterNumbers, (std::vector<int>{1, 2}));
}

TEST(Evaluation, FileNamesBesideTheExperiment) {
    struct Case {
        const char* experiment;
        const char* evaluation;
        const char* report;
        const char* sequentialReport;
    };
    // The name is cut at the last dot after the last slash, then the ending is added: "a.b.txt"
    // loses only ".txt", while ".hidden" starts with its only dot and loses everything. The
    // temperature text goes into the report name exactly as passed in.
    const Case cases[] = {
        {"/data/exp1.txt", "/data/exp1_evaluate.txt", "/data/exp1_T0.050000.pdf", "/data/exp1.pdf"},
        {"exp1", "exp1_evaluate.txt", "exp1_T0.050000.pdf", "exp1.pdf"},
        {".hidden", "_evaluate.txt", "_T0.050000.pdf", ".pdf"},
        {"/d/a.b.txt", "/d/a.b_evaluate.txt", "/d/a.b_T0.050000.pdf", "/d/a.b.pdf"},
        // A dot in a folder name is no extension.
        {"/data.v2/exp", "/data.v2/exp_evaluate.txt", "/data.v2/exp_T0.050000.pdf", "/data.v2/exp.pdf"},
        {"/data.v2/exp.txt", "/data.v2/exp_evaluate.txt", "/data.v2/exp_T0.050000.pdf", "/data.v2/exp.pdf"},
        {"./exp", "./exp_evaluate.txt", "./exp_T0.050000.pdf", "./exp.pdf"},
        {"/d/.hidden", "/d/_evaluate.txt", "/d/_T0.050000.pdf", "/d/.pdf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(evaluationFilePath(c.experiment), c.evaluation) << c.experiment;
        EXPECT_EQ(evaluationReportPath(c.experiment, "0.050000"), c.report) << c.experiment;
        EXPECT_EQ(sequentialReportPath(c.experiment), c.sequentialReport) << c.experiment;
    }
}

// The order of the three writes matters: the last Replace meets a file of two blocks and writes
// only one, so a writer that failed to empty the file first would leave the rest of the older text
// behind.
TEST(Evaluation, ReplaceEmptiesTheFileAppendAddsABlock) {
    ScratchDir dir;
    const std::string path = dir / "exp_evaluate.txt";
    testing::writeFile(path, "old content of an earlier window\n");
    const ClusterSizeData d = ClusterSizeData::fromText(testing::experimentText(false, kTwoClusterRecords));
    const Evaluation first = evaluateTemperature(d, 0);
    const Evaluation second = evaluateTemperature(d, 1);
    std::string error;
    ASSERT_TRUE(writeEvaluationFile(path, first, EvaluationFileMode::Replace, error)) << error;
    EXPECT_EQ(testing::readFile(path), evaluationBlockText(first));
    ASSERT_TRUE(writeEvaluationFile(path, second, EvaluationFileMode::Append, error)) << error;
    // Appending adds nothing between the blocks; the blank line that separates them is the newline
    // each block starts with.
    EXPECT_EQ(testing::readFile(path), evaluationBlockText(first) + evaluationBlockText(second));
    ASSERT_TRUE(writeEvaluationFile(path, second, EvaluationFileMode::Replace, error)) << error;
    EXPECT_EQ(testing::readFile(path), evaluationBlockText(second));
}

TEST(Evaluation, UnwritableEvaluationFileIsReported) {
    std::string error;
    const Evaluation e{"0.1", {}};
    EXPECT_FALSE(writeEvaluationFile("/nonexistent/dir/x_evaluate.txt", e,
                                     EvaluationFileMode::Replace, error));
    // The message must name the file, since the caller has only this text to show what could not
    // be written.
    EXPECT_NE(error.find("/nonexistent/dir/x_evaluate.txt"), std::string::npos) << error;
}

}  // namespace
}  // namespace pxc
