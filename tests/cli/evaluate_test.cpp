// `pxc evaluate`: listing the run's temperatures, evaluating one, and its errors.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "cli/command_cases.h"

namespace {

using pxc::testing::contains;
using pxc::testing::expectPxcCases;
using pxc::testing::PxcCase;
using pxc::testing::quoted;
using pxc::testing::runPxc;
using pxc::testing::ScratchDir;

// Two temperatures for four points. Above the marker each temperature has two lines with cluster
// sizes adding up to 4; below it each line is a point and each column a temperature. The first
// column reads 1, 2, 2, 1, so at 0.05 points 1 and 4 form one cluster and points 2 and 3 the
// other.
const char* const kRecords = "0.05 2\n0.05 2\n0.1 4\n0.1 0\n[Results 2]\n1 1 \n2 1 \n2 1 \n1 1 \n";

// Each temperature is listed once, with six decimals, although the records hold two lines for it.
// Listing must not write an evaluation file.
TEST(PxcEvaluate, ListsTemperaturesWithoutTemp) {
    ScratchDir dir;
    pxc::testing::writeFile(dir / "e.txt", pxc::testing::experimentText(false, kRecords));
    const auto r = runPxc("evaluate " + quoted(dir / "e.txt"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "0.050000\n0.100000\n");
    EXPECT_FALSE(pxc::testing::fileExists(dir / "e_evaluate.txt"));
}

TEST(PxcEvaluate, WritesEvaluationAndReportReplacingTheEvaluationFile) {
    ScratchDir dir;
    pxc::testing::writeFile(dir / "e.txt", pxc::testing::experimentText(false, kRecords));
    // A block for another temperature is already there. It has to be gone afterwards, which shows
    // that the file is replaced and not appended to.
    pxc::testing::writeFile(dir / "e_evaluate.txt", "\nTemperature = 0.100000\nold block\n");
    // The second round runs on the file the first one left, so it checks replacement again. Both
    // spellings must lead to the same report name, which uses the listed form 0.050000.
    for (const char* temp : {"0.050000", "0.05"}) {
        const auto r = runPxc("evaluate " + quoted(dir / "e.txt") + " " + temp);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output, "Evaluation file: " + (dir / "e_evaluate.txt") + "\nReport: " +
                                (dir / "e_T0.050000.pdf") + "\n");
        EXPECT_EQ(pxc::testing::readFile(dir / "e_evaluate.txt"),
                  "\nTemperature = 0.050000\nCluster Number = 1;  Cluster Size = 2\n"
                  "Members (points) = 1, 4, \nCluster Number = 2;  Cluster Size = 2\n"
                  "Members (points) = 3, 2, \n");
        EXPECT_TRUE(contains(pxc::testing::pdfText(dir / "e_T0.050000.pdf"), "T = 0.050000"));
    }
}

TEST(PxcEvaluate, ANumberWrittenOtherwiseFindsTheListedTemperature) {
    ScratchDir dir;
    // The lower temperature is 0 here, so that signs and tiny values have something to round to.
    pxc::testing::writeFile(dir / "e.txt", pxc::testing::experimentText(
                                               false, "0 2\n0 2\n0.1 4\n0.1 0\n[Results 2]\n1 1 \n2 1 \n2 1 \n1 1 \n"));
    ASSERT_EQ(runPxc("evaluate " + quoted(dir / "e.txt"), false).output, "0.000000\n0.100000\n");
    // Negative numbers that round to zero are the listed 0.000000, not "-0.000000".
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0.000000"},   {"-0", "0.000000"},   {"-0.0", "0.000000"},
        {"-1e-9", "0.000000"}, {"+0.0000001", "0.000000"}, {"1e-1", "0.100000"},
    };
    // The report's name carries the listed temperature, so it tells which one the argument was
    // matched with: 1e-1 must lead to e_T0.100000.pdf.
    for (const auto& [temp, listed] : cases) {
        const auto r = runPxc("evaluate " + quoted(dir / "e.txt") + " " + temp);
        EXPECT_EQ(r.status, 0) << temp << "\n" << r.output;
        EXPECT_TRUE(contains(r.output, "e_T" + std::string(listed) + ".pdf")) << temp << "\n" << r.output;
    }
}

TEST(PxcEvaluate, UnknownTemperatureListsTheRunsTemperatures) {
    ScratchDir dir;
    pxc::testing::writeFile(dir / "e.txt", pxc::testing::experimentText(false, kRecords));
    const auto r = runPxc("evaluate " + quoted(dir / "e.txt") + " 0.3");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.output, "no temperature 0.3")) << r.output;
    // With false the output holds just the list of temperatures, without the message found in the
    // call above, so the list can be compared exactly.
    EXPECT_EQ(runPxc("evaluate " + quoted(dir / "e.txt") + " 0.3", false).output, "0.050000\n0.100000\n");
    EXPECT_FALSE(pxc::testing::fileExists(dir / "e_evaluate.txt"));
}

// The files are set up first, each broken in one way, and then run through a single table of
// cases. The names recur in that table and in the checks at the end.
TEST(PxcEvaluate, Errors) {
    ScratchDir dir;
    // Passing true makes this an experiment of the other method, which evaluate must refuse by its
    // header.
    pxc::testing::writeFile(dir / "sc.txt", pxc::testing::experimentText(true, "0: Size=1, T_ferro=0\n1, \n"));
    pxc::testing::writeFile(dir / "empty.txt", pxc::testing::experimentText(false, ""));
    pxc::testing::writeFile(dir / "bad.txt", pxc::testing::experimentText(false, "0.1 x\n[Results 2]\n1 \n"));
    pxc::testing::writeFile(dir / "ok.txt", pxc::testing::experimentText(false, kRecords));
    // Runs that stopped before or inside their label histories.
    pxc::testing::writeFile(dir / "cut1.txt", pxc::testing::experimentText(false, "0.05 2\n0.05 2\n0.1 4\n0.1 0\n"));
    // Cut off in the third line of labels: 2 + 2 + 1 = 5 labels are there, while four points at
    // two temperatures need 8. This is the count the message must give.
    pxc::testing::writeFile(dir / "cut2.txt",
                            pxc::testing::experimentText(false, "0.05 2\n0.05 2\n0.1 4\n0.1 0\n[Results 2]\n1 1 \n2 1 \n2"));
    // Two temperatures no text tells apart: not records of a run.
    pxc::testing::writeFile(dir / "same.txt", pxc::testing::experimentText(
                                                  false, "0.05 4\n0.0500001 4\n[Results 2]\n1 1 \n1 1 \n1 1 \n1 1 \n"));
    // A folder with the report's name stands in the way, so the report cannot be written there.
    // Unlike missing write permission, this also stops a run as root.
    ASSERT_EQ(::mkdir((dir / "ok_T0.050000.pdf").c_str(), 0755), 0);
    // Each entry holds the arguments, the exit status and a text to look for: 1 when the
    // experiment cannot be evaluated, 2 when the command line is wrong, and 0 for --help.
    const std::vector<PxcCase> cases = {
        {"/nonexistent/e.txt", 1, "cannot open '/nonexistent/e.txt'"},
        {quoted(dir / "sc.txt"), 1, "not \"Superparamagnetic Clustering\""},
        {quoted(dir / "empty.txt"), 1, "holds no results"},
        {quoted(dir / "bad.txt"), 1, "'x'"},
        {quoted(dir / "cut1.txt") + " 0.050000", 1, "the results are incomplete (the run did not finish)"},
        {quoted(dir / "cut2.txt") + " 0.050000", 1, "the label histories hold 5 of the 8 labels"},
        {quoted(dir / "same.txt") + " 0.050000", 1, "both show as 0.050000, so they cannot be told apart"},
        {quoted(dir / "ok.txt") + " 0.050000", 1, "cannot write the report '" + (dir / "ok_T0.050000.pdf") + "'"},
        {"", 2, "usage: pxc evaluate"},
        {"a b c", 2, "usage: pxc evaluate"},
        {"--help", 0, "usage: pxc evaluate EXPERIMENT [TEMP]"},
    };
    expectPxcCases("evaluate", cases);
    // These files have to be checked after the cases have run. A refused run must not leave an
    // evaluation behind that could pass for a result.
    EXPECT_FALSE(pxc::testing::fileExists(dir / "cut1_evaluate.txt"));
    EXPECT_FALSE(pxc::testing::fileExists(dir / "cut2_evaluate.txt"));
    EXPECT_FALSE(pxc::testing::fileExists(dir / "cut2_T0.050000.pdf"));
    EXPECT_FALSE(pxc::testing::fileExists(dir / "same_evaluate.txt"));
}

}  // namespace
