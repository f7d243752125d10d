// `pxc new`: the 16 lines of Save's writer after Save's checks, sweeps of parameter
// values, and nothing written (or replaced) when anything is refused.
#include <filesystem>

#include <gtest/gtest.h>

#include "cli/cli_fixtures.h"
#include "files/CheckedMatrix.h"
#include "files/ExperimentFile.h"
#include "files/RunLock.h"

namespace pxc {
namespace {

using testing::CliScratch;

// A valid matrix: symmetric, with zeros on the diagonal.
const char* const kMatrix = "0 1 2\n1 0 3\n2 3 0\n";

// Returns the first lines with their newlines. After each pass `at` stands just behind a newline:
// for "a\nb\nc\n" and 2 lines it goes 0, 2, 4, and the result is "a\nb\n". The text must have at
// least that many lines.
std::string firstLines(const std::string& text, int lines) {
    std::size_t at = 0;
    for (int k = 0; k < lines && at != std::string::npos; ++k) at = text.find('\n', at) + 1;
    return text.substr(0, at);
}

TEST(PxcNew, WritesTheLinesOfSavesWriter) {
    CliScratch dir;
    dir.write("m.txt", kMatrix);
    std::filesystem::create_directory(dir.file("sub"));
    // One accepted call. output is both the file written and the path printed; params lists only
    // the values that differ from the defaults; matrixLine is the matrix path expected inside the
    // file.
    struct Case {
        const char* args;
        const char* output;
        Method method;
        std::vector<std::pair<ParamIndex, const char*>> params;
        std::string matrixLine;
    };
    // Without -o the name is the matrix name plus _spmc or _sc, by method. The third row mixes
    // "--k 7" with "--q=20", as both spellings must work. A matrix in the experiment's own folder
    // is written by its bare name.
    const Case cases[] = {
        {"m.txt", "m_spmc.txt", Method::Superparamagnetic, {}, "m.txt"},
        {"m.txt --method sequential", "m_sc.txt", Method::Sequential, {}, "m.txt"},
        {"m.txt -o e.txt --k 7 --q=20 --threshold 0.55 --mins 1 --tmax 0.2", "e.txt", Method::Superparamagnetic,
         {{P_knear, "7"}, {P_Q, "20"}, {P_schwelle, "0.55"}, {P_mins, "1"}, {P_Tmax, "0.2"}}, "m.txt"},
        {"m.txt -o sub/e.txt --method sequential --min-steps 3 --delta-tmin 0.002 --tolerance 10 --mc 50 "
         "--nt-steps 20 --tmin 0.01 --mins 2",
         "sub/e.txt", Method::Sequential,
         {{P_stabmin, "3"}, {P_deltaTmin, "0.002"}, {P_toleranz, "10"}, {P_MCS, "50"}, {P_NTsteps, "20"},
          {P_Tmin, "0.01"}, {P_mins, "2"}},
         dir.file("m.txt")},  // elsewhere: the absolute path
    };
    for (const Case& c : cases) {
        const auto r = dir.pxc(std::string("new ") + c.args);
        EXPECT_EQ(r.status, 0) << c.args << "\n" << r.err;
        // Cutting the folder's prefix off the full path leaves the path relative to the folder,
        // where the command was started.
        EXPECT_EQ(r.out, dir.file(c.output).substr(dir.file("").size()) + "\n") << c.args;
        ExperimentInput expected;
        // Starting from the defaults and changing only the given values also proves that the
        // options not given kept their defaults. The text is compared byte for byte.
        expected.params = defaultParameterTexts();
        for (const auto& [p, text] : c.params) expected.params[p] = text;
        expected.matrixPath = c.matrixLine;
        expected.method = c.method;
        EXPECT_EQ(dir.read(c.output), experimentFileText(expected)) << c.args;
    }
}

TEST(PxcNew, ReproducesTheExampleExperiments) {
    CliScratch dir;
    dir.write("four_groups_300.txt", testing::exampleFile("four_groups_300.txt"));
    dir.write("three_groups_60.txt", testing::exampleFile("three_groups_60.txt"));
    ASSERT_EQ(dir.pxc("new four_groups_300.txt -o spmc_four_groups.txt").status, 0);
    ASSERT_EQ(dir.pxc("new three_groups_60.txt --method sequential -o sc_three_groups.txt").status, 0);
    // Only the 16 input lines are compared; the records of a run that may follow them in the
    // example are cut off.
    EXPECT_EQ(dir.read("spmc_four_groups.txt"), firstLines(testing::exampleFile("spmc_four_groups.txt"), 16));
    EXPECT_EQ(dir.read("sc_three_groups.txt"), firstLines(testing::exampleFile("sc_three_groups.txt"), 16));
    // The file runs as it stands.
    EXPECT_EQ(dir.pxc("run -q sc_three_groups.txt").status, 0);
}

TEST(PxcNew, RefusesWithSavesMessagesAndWritesNothing) {
    // Status 2 stands for a command line that cannot be understood, status 1 for values or files
    // that were read and refused; message is a part of stderr.
    struct Case {
        const char* args;
        int status;
        std::string message;
    };
    // In "5,x,7" the good values get no file either, so every combination is checked before the
    // first is written. The two sweep limits differ: a single range of 2000 values is a usage
    // error, while 40 values of k times 40 of q pass as options and are refused as 1600
    // experiments.
    const Case cases[] = {
        {"m.txt --k 0", 1, "Value 'k nearest neighbors' should be greater or equal 1."},
        {"m.txt --k x", 1, "Please enter an integer number 'k nearest neighbors'."},
        {"m.txt --threshold ''", 1, "Enter value 'Detection threshold (th)'"},
        {"m.txt --tmin 0.5 --tmax 0.2", 1, "'T_max'"},
        {"bad.txt", 1, std::string(kMatrixNotValidText) + ": "},
        {"absent.txt", 1, "absent.txt"},
        {"m.txt -o m.txt --force", 1, "m.txt is the matrix file itself"},
        {"m.txt -o link.txt --force", 1, "link.txt is the matrix file itself (m.txt)"},
        {"m.txt --k 5,x,7", 1, "m_spmc_kx.txt: Please enter an integer number 'k nearest neighbors'."},
        {"m.txt --k 1:2000:1", 2, "--k '1:2000:1': 2000 values"},
        {"m.txt --k 1:40:1 --q 2:41:1", 1, "1600 experiments"},
        {"m.txt --colour 5", 2, "unknown option '--colour'"},
        {"m.txt --method fast", 2, "unknown method 'fast'"},
        {"m.txt --k", 2, "--k needs a value"},
        {"m.txt --k 5 --k 6", 2, "--k is given twice"},
        {"", 2, "expected a matrix file"},
    };
    for (const Case& c : cases) {
        CliScratch dir;
        dir.write("m.txt", kMatrix);
        dir.write("bad.txt", "0 1\n1 x\n");
        // The relative target is resolved from the link's own folder, so link.txt leads to the
        // m.txt beside it.
        std::filesystem::create_symlink("m.txt", dir.file("link.txt"));
        const auto r = dir.pxc(std::string("new ") + c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.args;
        std::size_t files = 0;
        // exists() follows the link and adds 1 or 0, so the count of 3 also needs link.txt to lead
        // to a file still.
        for (const auto& entry : std::filesystem::directory_iterator(dir.file(""))) files += entry.exists();
        EXPECT_EQ(files, 3u) << c.args << ": only the two matrices and the link";
        // Writing through link.txt would leave the number of files as it is but change m.txt, so
        // its content is checked as well.
        EXPECT_EQ(dir.read("m.txt"), kMatrix) << c.args;
    }
}

TEST(PxcNew, ReplacesOnlyFreshExperimentsAndOnlyWithForce) {
    CliScratch dir;
    dir.write("m.txt", kMatrix);
    ASSERT_EQ(dir.pxc("new m.txt -o e.txt").status, 0);
    const std::string fresh = dir.read("e.txt");

    // The call uses k = 7 so that a replaced file would differ from the fresh one.
    const auto again = dir.pxc("new m.txt -o e.txt --k 7");
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("e.txt exists; add --force to replace it"), std::string::npos) << again.err;
    EXPECT_EQ(dir.read("e.txt"), fresh);

    // Empty lines after the input lines are no results.
    dir.write("e.txt", fresh + "\n\n");
    EXPECT_EQ(dir.pxc("new m.txt -o e.txt --k 7 --force").status, 0);
    EXPECT_NE(dir.read("e.txt"), fresh);

    // A single line of records after the input lines is enough to make the file count as run, and
    // --force does not lift that.
    const std::string run = fresh + "0.000000 3 \n";
    dir.write("e.txt", run);
    const auto results = dir.pxc("new m.txt -o e.txt --force");
    EXPECT_EQ(results.status, 1);
    EXPECT_NE(results.err.find("holds the results of a run; move it away first"), std::string::npos) << results.err;
    EXPECT_EQ(dir.read("e.txt"), run);

    // Nor one that another process runs now (here: this test holds its lock).
    dir.write("e.txt", fresh);
    // The lock is held by this test process, which lives on while pxc runs, so the message must
    // name the test's own pid. It is declared in the test's scope to be still held when the
    // command starts.
    RunLock lock;
    std::string error;
    ASSERT_TRUE(lock.acquire(dir.file("e.txt"), error)) << error;
    const auto running = dir.pxc("new m.txt -o e.txt --k 7 --force");
    EXPECT_EQ(running.status, 1);
    EXPECT_NE(running.err.find("is being run by another process (pid " + std::to_string(::getpid())),
              std::string::npos)
        << running.err;
    EXPECT_EQ(dir.read("e.txt"), fresh);
}

TEST(PxcNew, SweepWritesOneFilePerCombinationIntoAFolder) {
    CliScratch dir;
    dir.write("cells.txt", kMatrix);
    // The range 10:20:10 is first:last:step with the last included, so k is 10 and 20; with two
    // values of q that makes 4 files. k varies slowest although --q comes first on the command
    // line, and --mins, having one value, is left out of the names.
    const auto r = dir.pxc("new cells.txt --q 20,30 --k 10:20:10 --mins 1 -o runs");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "runs/cells_spmc_k10_q20.txt\nruns/cells_spmc_k10_q30.txt\n"
              "runs/cells_spmc_k20_q20.txt\nruns/cells_spmc_k20_q30.txt\n");
    ExperimentInput expected;
    expected.params = defaultParameterTexts();
    expected.params[P_knear] = "20";
    expected.params[P_Q] = "30";
    expected.params[P_mins] = "1";
    // The experiments lie in runs/ and the matrix does not, so its absolute path is written.
    expected.matrixPath = dir.file("cells.txt");
    expected.method = Method::Superparamagnetic;
    EXPECT_EQ(dir.read("runs/cells_spmc_k20_q30.txt"), experimentFileText(expected));
    // Every file runs from wherever it is started.
    EXPECT_EQ(dir.pxc("run -q runs/cells_spmc_k10_q20.txt").status, 0);
}

TEST(PxcNew, HelpListsEveryParameterWithRangeAndDefault) {
    CliScratch dir;
    const auto r = dir.pxc("new --help");
    EXPECT_EQ(r.status, 0);
    // The loop follows the parameter table, so a parameter added there must appear in the help
    // with its option, label and range.
    for (const ParameterInfo& info : parameterTable()) {
        EXPECT_NE(r.out.find(std::string("--") + info.option), std::string::npos) << info.option;
        EXPECT_NE(r.out.find(info.label), std::string::npos) << info.label;
        EXPECT_NE(r.out.find(info.range), std::string::npos) << info.range;
    }
}

}  // namespace
}  // namespace pxc
