// pxc run: what it runs, what it refuses, and that refusals leave the file alone.
#include <cmath>

#include "cli_fixtures.h"
#include "files/MatrixCheck.h"
#include "support/saved_experiment.h"

namespace pxc {
namespace {

using testing::CliScratch;

std::string experiment(const std::string& matrix, const std::string& method,
                       const std::string& Tmax = "1", const std::string& MCS = "30") {
    testing::SavedExperiment saved;
    saved.MCS = MCS;
    saved.Tmax = Tmax;
    saved.matrix = matrix;
    saved.method = method;
    return saved.text();
}

const std::string kSpmc = "Superparamagnetic Clustering";
const std::string kSc = "Sequential Clustering";

// Two groups of ten points on a line, far apart.
std::string groupedMatrix() {
    std::vector<double> x;
    for (int i = 0; i < 10; ++i) x.push_back(i * 0.7 + (i % 3) * 0.13);
    for (int i = 0; i < 10; ++i) x.push_back(100 + i * 0.9 + (i % 4) * 0.11);
    std::ostringstream text;
    for (double a : x) {
        for (std::size_t j = 0; j < x.size(); ++j)
            text << (j ? " " : "") << std::fabs(a - x[j]);
        text << "\n";
    }
    return text.str();
}

TEST(PxcRunTest, RunsBothMethodsAndAppendsTheirRecords) {
    CliScratch dir;
    dir.write("m.txt", groupedMatrix());
    for (const std::string& method : {kSpmc, kSc}) {
        const std::string saved = experiment("m.txt", method);
        dir.write("e.txt", saved);
        const auto r = dir.pxc("run e.txt");
        EXPECT_EQ(r.status, 0) << method << ": " << r.err;
        EXPECT_NE(r.err.find("T=0 (step 1)"), std::string::npos) << r.err;
        const std::string after = dir.read("e.txt");
        ASSERT_GT(after.size(), saved.size());
        EXPECT_EQ(after.substr(0, saved.size()), saved);
        const std::string records = after.substr(saved.size());
        if (method == kSpmc) {
            EXPECT_NE(records.find("\n[Results 2]\n"), std::string::npos);
        } else {
            EXPECT_EQ(records.substr(0, 9), "0: Size=2") << records;
        }
    }
    // -q: nothing on stderr.
    dir.write("e.txt", experiment("m.txt", kSpmc));
    const auto quiet = dir.pxc("run -q e.txt");
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
}

TEST(PxcRunTest, ResultsAreKeptUnlessAskedToRunAgain) {
    CliScratch dir;
    dir.write("m.txt", groupedMatrix());
    dir.write("e.txt", experiment("m.txt", kSpmc));
    ASSERT_EQ(dir.pxc("run -q e.txt").status, 0);
    const std::string firstRun = dir.read("e.txt");

    const auto refused = dir.pxc("run -q e.txt");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("already holds results"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--again"), std::string::npos);
    EXPECT_EQ(dir.read("e.txt"), firstRun);

    // --again cuts the file back to its input lines, so the same run gives the same file.
    EXPECT_EQ(dir.pxc("run -q --again e.txt").status, 0);
    EXPECT_EQ(dir.read("e.txt"), firstRun);

    // Empty lines after the input lines are no results: the run goes on, and its
    // records follow the header as in any other run.
    dir.write("e.txt", experiment("m.txt", kSpmc) + "\n \n\n");
    EXPECT_EQ(dir.pxc("run -q e.txt").status, 0);
    EXPECT_EQ(dir.read("e.txt"), firstRun);
}

std::string utf16(const std::string& ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        if (bigEndian) out += '\0';
        out += c;
        if (!bigEndian) out += '\0';
    }
    return out;
}

// UTF-16 experiment files are refused as such, never taken for files with results
// and never cut, with or without --again.
TEST(PxcRunTest, UtfSixteenExperimentIsRefusedAndKept) {
    for (const bool bigEndian : {false, true}) {
        for (const char* options : {"", "--again "}) {
            CliScratch dir;
            dir.write("m.txt", groupedMatrix());
            const std::string bytes = utf16(experiment("m.txt", kSpmc) + "0.1 20\n", bigEndian);
            dir.write("e.txt", bytes);
            const auto r = dir.pxc(std::string("run ") + options + "e.txt");
            EXPECT_EQ(r.status, 1) << r.err;
            EXPECT_NE(r.err.find("is UTF-16 text"), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find("already holds results"), std::string::npos) << r.err;
            EXPECT_EQ(dir.read("e.txt"), bytes);
        }
    }
}

TEST(PxcRunTest, UnusableInputIsRefusedWithOneLineAndTheFileUntouched) {
    std::string tooMany;
    for (int i = 0; i < 5001; ++i) tooMany += "1\n";
    struct Case {
        const char* what;
        std::string matrix;      // content of m.txt
        std::string experiment;  // content of e.txt ("" = no file)
        std::string message;     // a part of the stderr line
        int status;
    };
    const Case cases[] = {
        {"missing experiment", groupedMatrix(), "", "e.txt", 1},
        {"too short to be an experiment", groupedMatrix(), "[Input]\n5\n",
         "at least 15 are needed (line 3, the parameter 'Minimal cluster detection size', is missing)", 1},
        {"lines up to the matrix only", groupedMatrix(), experiment("m.txt", kSpmc).substr(0, 41),
         "line 13, \"[Matrix]\", is missing", 1},
        {"unknown method", groupedMatrix(), experiment("m.txt", "Clustering"),
         "unknown method 'Clustering'", 1},
        {"malformed matrix", "0 1\n1 x\n", experiment("m.txt", kSpmc), "'x'", 1},
        {"missing matrix", "", experiment("gone.txt", kSpmc), "gone.txt", 1},
        {"bad parameter", groupedMatrix(), experiment("m.txt", kSpmc, "1", "many"),
         "Please enter an integer number 'Number of Monte-Carlo steps (MC)'. (line 6: 'many')", 1},
        {"parameter written as name=value", groupedMatrix(),
         experiment("m.txt", kSpmc).replace(8, 1, "k=5"),
         "Please enter an integer number 'k nearest neighbors'. (line 2: 'k=5') Value 'k nearest neighbors' "
         "should be greater or equal 1. (line 2: 'k=5')", 1},
        {"Tmax not above Tmin", groupedMatrix(), experiment("m.txt", kSpmc, "0", "30"), "T_max", 1},
        {"ladder that never ends", groupedMatrix(), experiment("m.txt", kSpmc, "1e-320", "30"),
         "The temperature ladder never ends: from T = 1.42405e-306 on, a step of 8.89318e-323 no longer "
         "changes the temperature, so it never reaches its ceiling 5. Please enter a larger value 'T_max' or "
         "a smaller value 'NT_Steps'. (line 9: '1e-320')\n",
         1},
        {"ladder that is too long", groupedMatrix(), experiment("m.txt", kSc, "0.00001", "30").replace(
             experiment("m.txt", kSc, "0.00001", "30").find("\n0.001\n"), 7, "\n1e-9\n"),
         "are allowed. Please enter a larger value 'Delta T_min'", 1},
        {"more than 5000 points", tooMany, experiment("m.txt", kSc),
         "The expected number of points, NP = 5001 exceeds the maximal allowable number of "
         "points, maxindex = 5000\nThe program will be terminated.\n",
         1},
    };
    for (const Case& c : cases) {
        CliScratch dir;
        if (!c.matrix.empty()) dir.write("m.txt", c.matrix);
        if (!c.experiment.empty()) dir.write("e.txt", c.experiment);
        const auto r = dir.pxc("run e.txt");
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
        if (std::string(c.what) != "more than 5000 points") {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
        }
        if (!c.experiment.empty()) {
            EXPECT_EQ(dir.read("e.txt"), c.experiment) << c.what;
        }
    }
}

// The run checks the matrix while it reads it, on several threads for a large file:
// an invalid file gets the very message of the check on its own, naming the first
// fault in file order wherever it lies, and the experiment file stays as it was.
TEST(PxcRunTest, InvalidMatrixGetsTheChecksMessageWhereverTheFaultLies) {
    // 400 x 400 values of about 8 characters: over a megabyte, read in ranges.
    const int n = 400;
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) {
        std::string line;
        for (int j = 0; j < n; ++j) line += (j ? " " : "") + std::to_string(std::abs(i - j) * 1.25);
        lines.push_back(line);
    }
    auto matrix = [&](const std::vector<std::pair<int, std::string>>& replaced) {
        std::vector<std::string> copy = lines;
        for (const auto& [line, text] : replaced) copy[line - 1] = text;
        std::string text;
        for (const std::string& line : copy) text += line + "\n";
        return text;
    };
    const std::string badValue = lines[320].substr(0, lines[320].rfind(' ')) + " 7,5";
    const std::string shortLine = "0 1 2";
    struct Case {
        const char* what;
        std::string matrix;
    };
    const Case cases[] = {
        {"a value late in the file", matrix({{321, badValue}})},
        {"a short line late in the file", matrix({{390, shortLine}})},
        {"a short line before a bad value", matrix({{300, shortLine}, {321, badValue}})},
        {"a bad value before a short line", matrix({{321, badValue}, {390, shortLine}})},
        {"faults early and late", matrix({{3, "0 x"}, {321, badValue}})},
        {"an empty line at the end", matrix({}) + "\n"},
    };
    for (const Case& c : cases) {
        for (const std::string& method : {kSpmc, kSc}) {
            CliScratch dir;
            dir.write("m.txt", c.matrix);
            dir.write("e.txt", experiment("m.txt", method));
            const auto r = dir.pxc("run e.txt");
            EXPECT_EQ(r.status, 1) << c.what;
            EXPECT_EQ(r.err, "pxc run: matrix 'm.txt': " + checkMatrixFile(dir.file("m.txt")).reason() + "\n")
                << c.what;
            EXPECT_EQ(dir.read("e.txt"), experiment("m.txt", method)) << c.what;
        }
    }
}

TEST(PxcRunTest, SequentialRunWithTmaxBelowTminWalksWithDeltaTmin) {
    CliScratch dir;
    dir.write("m.txt", groupedMatrix());
    std::string saved = experiment("m.txt", kSc, "0.01");
    saved.replace(saved.find("\n0\n0.01\n"), 8, "\n0.05\n0.01\n");
    saved.replace(saved.find("\n15\n"), 4, "\n3\n");  // mins 3: the ladder goes on
    dir.write("e.txt", saved);
    const auto r = dir.pxc("run e.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("T=0.051 (step 2)"), std::string::npos) << r.err;
}

TEST(PxcRunTest, HeaderWithoutLineEndGetsOneBeforeTheRecords) {
    CliScratch dir;
    dir.write("m.txt", groupedMatrix());
    std::string saved = experiment("m.txt", kSc);
    saved.pop_back();
    dir.write("e.txt", saved);
    ASSERT_EQ(dir.pxc("run -q e.txt").status, 0);
    EXPECT_EQ(dir.read("e.txt").substr(0, saved.size() + 11), saved + "\n0: Size=20");
}

TEST(PxcRunTest, UsageErrorsAndHelp) {
    CliScratch dir;
    const auto help = dir.pxc("run --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: pxc run EXPERIMENT"), std::string::npos);
    EXPECT_EQ(dir.pxc("run").status, 2);
    EXPECT_EQ(dir.pxc("run a.txt b.txt").status, 2);
    EXPECT_EQ(dir.pxc("run --fast a.txt").status, 2);
}

}  // namespace
}  // namespace pxc
