// "Evaluate" as a whole (evaluation file and report of one temperature) and the report
// of a sequential run: file names, replacing and appending, unwritable reports.
#include "report/ExperimentReports.h"

#include <sys/stat.h>

#include <cstdio>
#include <regex>

#include <gtest/gtest.h>

#include "report/report_fixture.h"

namespace pxc {
namespace {

using testing::contains;
using testing::ScratchDir;

// Four points at two temperatures. At 0.05 points 1 and 4 form cluster 1 and points 2 and 3
// cluster 2; at 0.1 all four are in cluster 1, and cluster 2 keeps a size line with 0.
const char* const kRecords = "0.05 2\n0.05 2\n0.1 4\n0.1 0\n[Results 2]\n1 1 \n2 1 \n2 1 \n1 1 \n";

TEST(Evaluate, WritesTheEvaluationFileAndTheReport) {
    ScratchDir dir;
    const std::string experiment = dir / "exp1.txt";
    testing::writeFile(experiment, testing::experimentText(false, kRecords));
    // Replace mode has to drop this text: the comparison below is with the whole file, so any
    // remainder would fail it.
    testing::writeFile(dir / "exp1_evaluate.txt", "from an earlier window\n");
    const ClusterSizeData data(experiment);

    // The third argument is the index of the temperature, not its value: 0 stands for 0.05 here
    // and 1 for 0.1 further down.
    const EvaluateOutcome first = evaluateAndReport(data, experiment, 0, EvaluationFileMode::Replace);
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.evaluationPath, dir / "exp1_evaluate.txt");
    EXPECT_EQ(first.reportPath, dir / "exp1_T0.050000.pdf");
    EXPECT_TRUE(first.evaluationError.empty());
    // The member order is part of the expectation: cluster 2 lists point 3 before point 2.
    const std::string firstBlock =
        "\nTemperature = 0.050000\nCluster Number = 1;  Cluster Size = 2\nMembers (points) = 1, 4, \n"
        "Cluster Number = 2;  Cluster Size = 2\nMembers (points) = 3, 2, \n";
    EXPECT_EQ(testing::readFile(first.evaluationPath), firstBlock);
    const std::string text = testing::pdfText(first.reportPath);
    EXPECT_TRUE(contains(text, "Superparamagnetic Clustering"));
    EXPECT_TRUE(contains(text, "T = 0.050000"));
    EXPECT_TRUE(contains(text, "Experiment file: " + experiment));

    // A later evaluation of the same window appends its block.
    const EvaluateOutcome second = evaluateAndReport(data, experiment, 1, EvaluationFileMode::Append);
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_EQ(second.reportPath, dir / "exp1_T0.100000.pdf");
    const std::string both = testing::readFile(first.evaluationPath);
    // The first block must still stand unchanged at the start, and the new one is looked for only
    // in what follows it.
    EXPECT_EQ(both.substr(0, firstBlock.size()), firstBlock);
    EXPECT_TRUE(contains(both.substr(firstBlock.size()), "\nTemperature = 0.100000\n"));
}

TEST(Evaluate, UnwritableReportIsAnErrorAndTheEvaluationFileStillWritten) {
    ScratchDir dir;
    const std::string experiment = dir / "exp.txt";
    testing::writeFile(experiment, testing::experimentText(false, kRecords));
    // A directory with the report's name cannot be opened as a file for writing, so the report
    // fails while the rest of the folder stays writable.
    ASSERT_EQ(::mkdir((dir / "exp_T0.050000.pdf").c_str(), 0755), 0);
    const EvaluateOutcome outcome =
        evaluateAndReport(ClusterSizeData(experiment), experiment, 0, EvaluationFileMode::Replace);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(contains(outcome.error, "cannot write the report '" + (dir / "exp_T0.050000.pdf") + "'"))
        << outcome.error;
    // The failed report must not cost the user the member lists.
    EXPECT_TRUE(testing::fileExists(dir / "exp_evaluate.txt"));
}

TEST(Evaluate, TemperatureOutsideTheRunIsRefused) {
    const ClusterSizeData data = ClusterSizeData::fromText(testing::experimentText(false, kRecords));
    // The records hold the indices 0 and 1, so 2 is the first one past the end.
    const EvaluateOutcome outcome = evaluateAndReport(data, "/nonexistent/x.txt", 2, EvaluationFileMode::Replace);
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.error.empty());
}

TEST(SequentialReport, WrittenBesideTheExperimentAndRewritten) {
    ScratchDir dir;
    const std::string experiment = dir / "sc.txt";
    testing::writeFile(experiment, testing::experimentText(true, "0: Size=2, T_ferro=0\n1, 2, \n"));
    const SequentialReportOutcome first = writeSequentialReport(experiment);
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.reportPath, dir / "sc.pdf");
    EXPECT_EQ(first.resultsLine, 16);
    EXPECT_TRUE(contains(testing::pdfText(first.reportPath), "Sequential Clustering"));

    // The second version shares no member with the first, so a leftover of the old report would
    // show up in the last check.
    testing::writeFile(experiment, testing::experimentText(true, "0: Size=3, T_ferro=0\n7, 8, 9, \n"));
    ASSERT_TRUE(writeSequentialReport(experiment).ok);
    const std::string text = testing::pdfText(first.reportPath);
    EXPECT_TRUE(contains(text, "7, 8, 9,"));
    EXPECT_FALSE(contains(text, "1, 2,"));
}

TEST(SequentialReport, UnwritableLocationLeavesAnOlderReport) {
    ScratchDir dir;
    const std::string experiment = dir / "sc.txt";
    testing::writeFile(experiment, testing::experimentText(true, "0: Size=2, T_ferro=0\n1, 2, \n"));
    ASSERT_EQ(::mkdir((dir / "sc.pdf").c_str(), 0755), 0);
    // A file inside keeps the directory from being removed as an empty one, and its content shows
    // afterwards that nothing was touched.
    testing::writeFile(dir / "sc.pdf/inside.txt", "kept");
    const SequentialReportOutcome outcome = writeSequentialReport(experiment);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(contains(outcome.error, dir / "sc.pdf")) << outcome.error;
    EXPECT_EQ(testing::readFile(dir / "sc.pdf/inside.txt"), "kept");
}

// Records of `points` points at one temperature, 0.05: clusters 1 and 2 of
// (points - 1) / 2 points each (the rest of the points in cluster 2), point `points`
// alone in cluster 3.
std::string recordsOfThreeClusters(int points) {
    // 5001 points give clusters of 2500, 2500 and 1; 5002 give 2500, 2501 and 1, because the odd
    // point goes to cluster 2.
    const int first = (points - 1) / 2;
    std::string records = "0.05 " + std::to_string(first) + "\n0.05 " + std::to_string(points - 1 - first) +
                          "\n0.05 1\n[Results 2]\n";
    // Points are numbered from 1 and fill the clusters in order, so the last point is the one that
    // is alone.
    for (int p = 1; p <= points; ++p) records += (p <= first ? "1 \n" : p < points ? "2 \n" : "3 \n");
    return records;
}

// Up to the points a matrix holds, the report lists every cluster's members; a run on a
// neighbour graph of more points gets the cluster sizes instead, with the members left
// to the evaluation file.
TEST(Evaluate, BeyondTheMatrixLimitTheReportListsSizesAndTheFileTheMembers) {
    struct Case {
        int points;
        bool sizeTable;
        const char* sizeRows;  // the size table's rows as pdftotext lays them out, blanks squeezed
    };
    // 5000 is the last count with member lists and 5001 the first with the size table. Clusters of
    // equal size share a row, as 1 and 2 do at 5001; at 5002 they differ, and the larger cluster 2
    // comes first.
    const Case cases[] = {
        {5000, false, ""},
        {5001, true, "\n 2500 2 1, 2,\n 1 1 3,\n"},
        {5002, true, "\n 2501 1 2,\n 2500 1 1,\n 1 1 3,\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        ScratchDir dir;
        const std::string experiment = dir / "large.txt";
        testing::writeFile(experiment, testing::experimentText(false, recordsOfThreeClusters(c.points)));
        const EvaluateOutcome outcome =
            evaluateAndReport(ClusterSizeData(experiment), experiment, 0, EvaluationFileMode::Replace);
        ASSERT_TRUE(outcome.ok) << outcome.error;
        const std::string members = testing::readFile(outcome.evaluationPath);
        // The evaluation file names the members in all three cases, whichever layout the report
        // uses.
        EXPECT_TRUE(contains(members, "Cluster Number = 3;  Cluster Size = 1\nMembers (points) = " +
                                          std::to_string(c.points) + ", \n"));
        // pdftotext pads columns with blanks, so runs of them are reduced to one. Line breaks
        // stay, since the expected rows rely on them.
        const std::string text = std::regex_replace(testing::pdfText(outcome.reportPath), std::regex("[ ]+"), " ");
        EXPECT_TRUE(contains(text, "T = 0.050000"));
        // The two table heads are tested in opposite directions, so a report with both layouts or
        // with neither fails.
        EXPECT_EQ(contains(text, "Members (Points Nr)"), !c.sizeTable) << text.substr(0, 2000);
        EXPECT_EQ(contains(text, "Cluster size Clusters Cluster numbers"), c.sizeTable);
        if (!c.sizeTable) continue;
        EXPECT_TRUE(contains(text, std::to_string(c.points) + " points in 3 clusters; the members of every cluster are in " +
                                       outcome.evaluationPath))
            << text;
        EXPECT_TRUE(contains(text, c.sizeRows)) << text;
        // Lists this short are not cut, so the footnote must be absent.
        EXPECT_FALSE(contains(text, "* See"));
    }
}

// Many clusters of one size: their numbers are cut as long member lists are.
TEST(Evaluate, ClusterNumbersOfOneSizeAreCutWithTheFootnote) {
    ScratchDir dir;
    const std::string experiment = dir / "alone.txt";
    // More than 5000 points are needed to get the size table. As every cluster has one point, the
    // table has a single row that would hold 6000 numbers.
    const int points = 6000;
    std::string records;
    for (int p = 1; p <= points; ++p) records += "0.05 1\n";
    records += "[Results 2]\n";
    // Each point carries its own number as label, which gives 6000 clusters of size 1.
    for (int p = 1; p <= points; ++p) records += std::to_string(p) + " \n";
    testing::writeFile(experiment, testing::experimentText(false, records));
    const EvaluateOutcome outcome =
        evaluateAndReport(ClusterSizeData(experiment), experiment, 0, EvaluationFileMode::Replace);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    const std::string text = std::regex_replace(testing::pdfText(outcome.reportPath), std::regex("[ ]+"), " ");
    // Size and count stand in the middle of the tall row, the numbers from its top.
    EXPECT_TRUE(contains(text, "\n 1 6000 ")) << text;
    EXPECT_TRUE(contains(text, "\n 1, 2, 3, 4,")) << text;
    // The mark must appear once, as there is only one row to cut.
    EXPECT_EQ(testing::occurrences(text, "... *"), 1) << text;
    EXPECT_TRUE(contains(text, "* See " + outcome.evaluationPath + " for more detail.")) << text;
    // A number near the end of the list must be missing, which shows that the row was really cut
    // and not just marked.
    EXPECT_FALSE(contains(text, "5999,"));
    // The cut exists to keep the row on one page, so a second page would mean it came too late.
    EXPECT_EQ(testing::pdfPages(outcome.reportPath).size(), 1u);
}

// An experiment whose matrix carries the name of its evaluation file or report: the
// matrix is never replaced, whichever window asks.
TEST(Evaluate, NeverWritesOverTheExperimentsMatrix) {
    ScratchDir dir;
    const std::string matrix = "0 1\n1 0\n";
    struct Case {
        const char* matrixName;
        bool sequential;
    };
    // The names are those the outputs of e.txt would get: the evaluation file, the report for 0.05
    // and the report of a sequential run.
    const Case cases[] = {{"e_evaluate.txt", false}, {"e_T0.050000.pdf", false}, {"e.pdf", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.matrixName);
        const std::string experiment = dir / "e.txt";
        testing::writeFile(dir / c.matrixName, matrix);
        // The experiment text names the matrix without a folder, while the refusal below is
        // expected to show the path beside the experiment.
        testing::writeFile(experiment, testing::experimentText(c.sequential, c.sequential ? "0: Size=2, T_ferro=0\n1, 2, \n" : kRecords,
                                                             c.matrixName));
        std::string refusal;
        if (c.sequential) {
            const SequentialReportOutcome outcome = writeSequentialReport(experiment);
            EXPECT_FALSE(outcome.ok);
            refusal = outcome.error;
        } else {
            const EvaluateOutcome outcome =
                evaluateAndReport(ClusterSizeData(experiment), experiment, 0, EvaluationFileMode::Replace);
            // Depending on which output collides, the refusal may arrive in either field, so both
            // are searched together.
            refusal = outcome.error + outcome.evaluationError;
        }
        EXPECT_TRUE(contains(refusal, dir / c.matrixName + " is the experiment's matrix itself")) << refusal;
        // The message alone is not enough: the matrix must also still have its old content.
        EXPECT_EQ(testing::readFile(dir / c.matrixName), matrix);
        // All cases share one folder, so the matrix is removed before the next case sets up its
        // own.
        std::remove((dir / c.matrixName).c_str());
    }
}

}  // namespace
}  // namespace pxc
