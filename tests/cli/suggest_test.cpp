// `pxc suggest`: the suggested temperature as `pxc evaluate` lists it, and its errors.
#include <gtest/gtest.h>

#include "files/suggestion_fixture.h"
#include "cli/command_cases.h"

namespace {

using pxc::testing::blocks;
using pxc::testing::contains;
using pxc::testing::expectPxcCases;
using pxc::testing::PxcCase;
using pxc::testing::quoted;
using pxc::testing::runPxc;
using pxc::testing::recordsText;
using pxc::testing::ScratchDir;

// 40 points (mins 15): one cluster at 0, two of 20 from 0.05 to 0.1, then all apart.
const std::string kRecords = recordsText(
    {0.0, 0.05, 0.1, 0.15}, {blocks({40}, 0), blocks({20, 20}, 0), blocks({20, 20}, 0), blocks({}, 40)});

TEST(PxcSuggest, FirstLineStartsWithTheTemperatureAsListed) {
    ScratchDir dir;
    pxc::testing::writeFile(dir / "e.txt", pxc::testing::experimentText(false, kRecords));
    const auto r = runPxc("suggest " + quoted(dir / "e.txt"), false);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output.substr(0, r.output.find('\n')),
              "0.050000  2 clusters of at least 15 points: 20, 20");
    EXPECT_TRUE(contains(r.output, "from 0.050000 to 0.100000 (2 temperatures)")) << r.output;
    // Then the stable clusters across temperatures: the two clusters of 20.
    EXPECT_TRUE(contains(r.output, "\nstable clusters: 2 clusters of at least 15 points hold 40 of 40 points\n"
                                   "  cluster 1: 20 points, from 0.050000 to 0.100000 (2 temperatures)"))
        << r.output;
    const auto listed = runPxc("evaluate " + quoted(dir / "e.txt"), false);
    EXPECT_TRUE(contains(listed.output, "0.050000\n"));
}

TEST(PxcSuggest, Errors) {
    ScratchDir dir;
    pxc::testing::writeFile(dir / "sc.txt", pxc::testing::experimentText(true, "0: Size=1, T_ferro=0\n1, \n"));
    pxc::testing::writeFile(dir / "empty.txt", pxc::testing::experimentText(false, ""));
    // Stopped before "[Results 2]", and with its history lines cut short.
    pxc::testing::writeFile(dir / "cut.txt", pxc::testing::experimentText(false, "0.05 2\n0.05 2\n"));
    pxc::testing::writeFile(dir / "short.txt",
                            pxc::testing::experimentText(false, kRecords.substr(0, kRecords.size() - 30)));
    const std::vector<PxcCase> cases = {
        {"/nonexistent/e.txt", 1, "cannot open '/nonexistent/e.txt'"},
        {quoted(dir / "sc.txt"), 1, "not \"Superparamagnetic Clustering\""},
        {quoted(dir / "empty.txt"), 1, "holds no results"},
        {quoted(dir / "cut.txt"), 1, "incomplete"},
        {quoted(dir / "short.txt"), 1, "incomplete"},
        {"", 2, "usage: pxc suggest"},
        {"a b", 2, "usage: pxc suggest"},
        {"--help", 0, "usage: pxc suggest EXPERIMENT"},
    };
    expectPxcCases("suggest", cases, [](const PxcCase&, const pxc::testing::CommandOutcome& r) {
        // Said once, as the other commands say it.
        const std::size_t first = r.output.find("incomplete");
        EXPECT_TRUE(first == std::string::npos || r.output.find("incomplete", first + 1) == std::string::npos)
            << r.output;
    });
}

// What the file holds is shown with its control bytes escaped, as every command does.
TEST(PxcSuggest, ControlBytesOfTheFileAreEscaped) {
    ScratchDir dir;
    std::string text = pxc::testing::experimentText(false, kRecords);
    text.replace(text.find("Superparamagnetic Clustering"), 28, "Superparamagnetic\x1b[2JClustering");
    pxc::testing::writeFile(dir / "e.txt", text);
    const auto r = runPxc("suggest " + quoted(dir / "e.txt"));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.output, "Superparamagnetic\\x1B[2JClustering")) << r.output;
    EXPECT_FALSE(contains(r.output, "\x1b")) << r.output;
}

}  // namespace
