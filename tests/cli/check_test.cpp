// `pxc check`: exit status and messages for a valid, a malformed and a missing matrix.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "cli/cli_fixtures.h"
#include "support/scratch_dir.h"

namespace {

// Runs the built pxc program through a shell on small matrices and compares its exit status and
// printed text with what a user should see. Most tests write a matrix with writeTemp, pass its
// quoted path to runPxc and look at the merged output. The test about zero distances uses
// CliScratch instead, because it has to tell stdout from stderr. Status 0 means a valid matrix or
// help, 1 a matrix that is bad or cannot be opened, and 2 wrong usage.
struct Outcome {
    int status;
    std::string output;  // stdout and stderr together
};

Outcome runPxc(const std::string& args) {
    // The arguments go to the shell unquoted, so a caller has to quote a path that could hold
    // blanks.
    const std::string command = std::string("'") + PXC_BIN_DIR + "/pxc' " + args + " 2>&1";
    Outcome out{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out.output += buffer;
    // pclose waits for the program and returns a wait status, not the exit code: exit 1 usually
    // arrives as 256. Death by a signal becomes -1, which no test expects.
    const int raw = pclose(pipe);
    out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

// The process's own folder for the matrices it checks, removed when the process ends.
std::string writeTemp(const std::string& name, const std::string& bytes) {
    // Created on the first call and shared by later calls in the same process, so two tests using
    // one name would overwrite each other's file.
    static const pxc::testing::ScratchDir dir;
    return dir.write(name, bytes);
}

TEST(PxcCheck, ValidMatrixPrintsItsPoints) {
    // Tabs between values and CRLF line ends must both be accepted.
    const auto r = runPxc("check '" + writeTemp("pxc_valid.txt", "0\t1\r\n1\t0\r\n") + "'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "Distance matrix is valid\nNumber of points: 2\n");
}

TEST(PxcCheck, InvalidMatrixNamesFileLineAndValue) {
    const std::string path = writeTemp("pxc_bad.txt", "0 1 2\n1 0 3\n2 abc 0\n");
    const auto r = runPxc("check '" + path + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find(path + ": line 3, value 'abc': not a number"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Distance matrix is not valid"), std::string::npos);
}

// Points 1, 2 and 4 are one place: valid, the verdict on stdout as ever, and the
// pairs on stderr after it.
TEST(PxcCheck, PointsAtDistanceZeroAreAWarning) {
    pxc::testing::CliScratch dir;
    // Row 1 has zeros in columns 2 and 4, and row 2 has one in column 4, which gives the three
    // pairs. Zeros on the diagonal do not count, nor does the mirrored half.
    dir.write("m.txt", "0 0 5 0\n0 0 5 0\n5 5 0 5\n0 0 5 0\n");
    const auto r = dir.pxc("check m.txt");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Distance matrix is valid\nNumber of points: 4\n");
    EXPECT_EQ(r.err,
              "pxc check: warning: 3 pairs of distinct points are at distance 0 (points 1 and 2, 1 and 4, 2 and 4); "
              "the method never takes two points at distance 0 as neighbours, so exact duplicates end up "
              "unassigned\n");
}

TEST(PxcCheck, MissingFileAndUsageErrors) {
    const auto missing = runPxc("check /nonexistent/pxc-m.txt");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("cannot open '/nonexistent/pxc-m.txt'"), std::string::npos)
        << missing.output;
    // Too few and too many arguments are both usage errors, unlike the unreadable file above.
    EXPECT_EQ(runPxc("check").status, 2);
    EXPECT_EQ(runPxc("check a b").status, 2);
    const auto help = runPxc("check --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("usage: pxc check MATRIX"), std::string::npos);
}

TEST(PxcCheck, ExampleMatricesAreValid) {
    for (const auto& [name, points] : {std::pair<const char*, int>{"three_groups_60.txt", 60},
                                       std::pair<const char*, int>{"four_groups_300.txt", 300}}) {
        const auto r = runPxc(std::string("check '") + PXC_SOURCE_DIR + "/examples/" + name + "'");
        EXPECT_EQ(r.status, 0) << name;
        EXPECT_EQ(r.output, "Distance matrix is valid\nNumber of points: " + std::to_string(points) + "\n");
    }
}

}  // namespace
