// `pxc report`: the report of a sequential run beside its experiment file, and errors.
#include <sys/stat.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "cli/command_cases.h"

namespace {

using pxc::testing::contains;
using pxc::testing::expectPxcCases;
using pxc::testing::PxcCase;
using pxc::testing::quoted;
using pxc::testing::runPxc;
using pxc::testing::ScratchDir;

// A complete tree of 6 points: node 0 splits into node 1 (points 1, 2, 5) and node 2 (points 3, 4,
// 6), each with its own record.
const char* const kTree =
    "0: Size=6, T_ferro=0.05, T_cl=0.04\n1: Size=3, T_ferro=0.03, s_T=0.1\n1, 2, 5, \n"
    "2: Size=3, T_ferro=0.02\n3, 4, 6, \n";

TEST(PxcReport, WritesTheReportBesideTheExperiment) {
    ScratchDir dir;
    pxc::testing::writeFile(dir / "sc.experiment.txt", pxc::testing::experimentText(true, kTree));
    const auto r = runPxc("report " + quoted(dir / "sc.experiment.txt"));
    EXPECT_EQ(r.status, 0) << r.output;
    // Only the last extension is replaced, so sc.experiment.txt gives sc.experiment.pdf and not
    // sc.pdf.
    EXPECT_EQ(r.output, "Report: " + (dir / "sc.experiment.pdf") + "\n");
    const std::string text = pxc::testing::pdfText(dir / "sc.experiment.pdf");
    EXPECT_TRUE(contains(text, "Sequential Clustering"));
    EXPECT_TRUE(contains(text, "Tolerance = 5%"));
    EXPECT_TRUE(contains(text, "3, 4, 6,"));
}

// A tree whose inner node lacks its children's records, or whose node numbers are
// longer than any run writes, gets no report and a non-zero exit.
TEST(PxcReport, IncompleteOrMalformedTreeGetsNoReport) {
    ScratchDir dir;
    // name becomes the name of both the experiment and the report that must not appear; records is
    // the tree under test. In "stopped" node 1 is there but node 2 is not. "long node number" adds
    // a 40-digit node to the complete tree, so nothing but that number can be the reason.
    const struct {
        const char* name;
        std::string records;
        const char* message;
    } cases[] = {
        {"stopped", "0: Size=6, T_ferro=0.05, T_cl=0.04\n1: Size=3, T_ferro=0.03, s_T=0.1\n1, 2, 5, \n",
         "node 0 has no records of both its children"},
        {"root only", "0: Size=6, T_ferro=0.05, T_cl=0.04\n", "the tree is incomplete"},
        {"long node number", std::string(kTree) + std::string(40, '1') + ": Size=1, T_ferro=0.1\n1, \n",
         "is malformed (more than 19 digits)"},
    };
    for (const auto& c : cases) {
        // The names contain spaces, so the path has to be quoted for the shell.
        const std::string path = dir / (std::string(c.name) + ".txt");
        pxc::testing::writeFile(path, pxc::testing::experimentText(true, c.records));
        const auto r = runPxc("report " + quoted(path));
        EXPECT_EQ(r.status, 1) << c.name << ": " << r.output;
        EXPECT_TRUE(contains(r.output, c.message)) << c.name << ": " << r.output;
        // Nothing may be left behind, not even a report that was begun.
        EXPECT_FALSE(pxc::testing::fileExists(dir / (std::string(c.name) + ".pdf"))) << c.name;
    }
}

TEST(PxcReport, Errors) {
    ScratchDir dir;
    pxc::testing::writeFile(dir / "spmc.txt", pxc::testing::experimentText(false, "[Results 2]\n"));
    pxc::testing::writeFile(dir / "short.txt", "[Input]\n5\n");
    pxc::testing::writeFile(dir / "sc.txt", pxc::testing::experimentText(true, kTree));
    // A folder of that name cannot be opened as a file for writing, whatever the user's rights, so
    // this fails for root too. sc.txt itself is valid, which leaves the writing as the only cause.
    ASSERT_EQ(::mkdir((dir / "sc.pdf").c_str(), 0755), 0);  // the report's place is taken
    // The usage text appears in the last two cases, but a missing argument exits with 2 and --help
    // with 0.
    const std::vector<PxcCase> cases = {
        {"/nonexistent/sc.txt", 1, "cannot open '/nonexistent/sc.txt'"},
        {quoted(dir / "spmc.txt"), 1, "not \"Sequential Clustering\""},
        {quoted(dir / "short.txt"), 1, "is not an experiment file"},
        {quoted(dir / "sc.txt"), 1, "cannot write the report '" + (dir / "sc.pdf") + "'"},
        {"", 2, "usage: pxc report EXPERIMENT"},
        {"--help", 0, "usage: pxc report EXPERIMENT"},
    };
    // The extra check runs on each outcome: a failure with status 1 must print exactly one line,
    // so no usage text follows the message.
    expectPxcCases("report", cases, [](const PxcCase& c, const pxc::testing::CommandOutcome& r) {
        if (c.status == 1) {
            EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        }
    });
}

}  // namespace
