// No command writes its output over a file it reads or the experiment names, not even
// with --force, and none replaces a file of another kind without --force: every input
// survives byte for byte.
#include <map>

#include "cli_fixtures.h"
#include "support/saved_experiment.h"

namespace pxc {
namespace {

using testing::CliScratch;

// Builds the text of an experiment file on the given matrix, with records as the results of its
// run.
std::string experiment(const std::string& matrix, bool sequential, const std::string& records) {
    testing::SavedExperiment saved;
    saved.matrix = matrix;
    if (sequential) saved.sequential();
    saved.records = records;
    return saved.text();
}

// Points 1 and 2 form one close pair and 3 and 4 another: 1 apart within a pair, 4 across.
const char* const kMatrix = "0 1 4 4\n1 0 4 4\n4 4 0 1\n4 4 1 0\n";
// Records that fit the matrix: two clusters of 2 at 0.05 and one of 4 at 0.1. After [Results 2]
// each line is a point and each column a temperature, so the pairs have labels 1 and 2 first and
// then share 1.
const char* const kSizes = "0.05 2\n0.05 2\n0.1 4\n0.1 0\n[Results 2]\n1 1 \n1 1 \n2 1 \n2 1 \n";
// The same grouping as a tree: node 0 with all 4 points splits into node 1 (points 1, 2) and node
// 2 (points 3, 4).
const char* const kTree = "0: Size=4, T_ferro=0.05, T_cl=0.04\n1: Size=2, T_ferro=0.03\n1, 2, \n"
                          "2: Size=2, T_ferro=0.02\n3, 4, \n";

TEST(PxcOutputs, NoOutputReplacesAnInputAndNoForeignFileWithoutForce) {
    CliScratch dir;
    // File names with their exact contents: the map writes the folder and is compared with it
    // again after each refusal.
    const std::map<std::string, std::string> inputs = {
        {"m.txt", kMatrix},
        {"e.txt", experiment("m.txt", false, kSizes)},
        {"sc.txt", experiment("m.txt", true, kTree)},
        {"cells.csv", "a,b\n1,2\n"},
        {"sc.pdf", "notes\n"},
        // Experiments whose matrix has the name of their evaluation file or report.
        {"f.txt", experiment("f_evaluate.txt", false, kSizes)},
        {"f_evaluate.txt", kMatrix},
        {"g.txt", experiment("g.pdf", true, kTree)},
        {"g.pdf", kMatrix},
    };
    for (const auto& [name, text] : inputs) dir.write(name, text);
    // Two further names for inputs, one symbolic and one hard link. Comparing path texts would
    // miss both, so the command has to find out whether two names lead to the same file.
    std::filesystem::create_symlink("e.txt", dir.file("link.csv"));
    std::filesystem::create_hard_link(dir.file("m.txt"), dir.file("hard.csv"));

    struct Case {
        const char* args;
        const char* refusal;
    };
    // Rows with --force show refusals that it does not lift. evaluate and report are given no -o:
    // their default names f_evaluate.txt and g.pdf are what collides with the matrix.
    const Case cases[] = {
        {"map e.txt -o e.txt", "e.txt is the experiment file itself; choose another file with -o"},
        {"map e.txt -o link.csv --force", "link.csv is the experiment file itself (e.txt)"},
        {"map e.txt -o m.txt --force", "m.txt is the experiment's matrix itself"},
        {"map m.txt -o m.txt --force", "m.txt is the matrix itself"},
        {"map e.txt -o hard.csv --force", "hard.csv is the experiment's matrix itself (m.txt)"},
        {"map e.txt -o cells.csv", "cells.csv exists and is not a map CSV"},
        {"labels e.txt 0.05 -o m.txt --force", "m.txt is the experiment's matrix itself"},
        {"labels e.txt 0.05 -o link.csv --force", "is the experiment file itself"},
        {"labels sc.txt -o cells.csv", "cells.csv exists and is not a labels CSV (\"point,cluster\"); add --force"},
        {"distances cells.csv -o cells.csv --force", "cells.csv is the points file itself"},
        {"distances cells.csv -o m.txt", "m.txt exists; add --force to replace it"},
        {"generate -o m.txt", "m.txt exists; add --force to replace it"},
        {"generate --plain -o cells.csv", "cells.csv exists; add --force"},
        {"evaluate f.txt 0.05 --force", "f_evaluate.txt is the experiment's matrix itself"},
        {"report g.txt --force", "g.pdf is the experiment's matrix itself"},
        {"report sc.txt", "sc.pdf exists and is not a PDF; add --force to replace it, or rename the experiment file"},
    };
    // All cases share one folder, which works because a refused command may change nothing; one
    // that did would also disturb the cases after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto r = dir.pxc(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.refusal), std::string::npos) << r.err;
        for (const auto& [name, text] : inputs) EXPECT_EQ(dir.read(name), text) << name;
    }

    // Asked to, a file of another kind is replaced; then it is of the command's kind.
    EXPECT_EQ(dir.pxc("labels sc.txt -o cells.csv --force").status, 0);
    EXPECT_EQ(dir.read("cells.csv").rfind("point,cluster\n", 0), 0u);
    // cells.csv is a labels CSV since the call above, so labels may replace it without --force.
    EXPECT_EQ(dir.pxc("labels e.txt 0.05 -o cells.csv").status, 0);
    EXPECT_EQ(dir.pxc("report sc.txt --force").status, 0);
    EXPECT_EQ(dir.read("sc.pdf").rfind("%PDF-", 0), 0u);
    EXPECT_EQ(dir.pxc("report sc.txt").status, 0);
    // The first call creates the map, the second replaces a file of its own kind.
    EXPECT_EQ(dir.pxc("map m.txt -o new.csv").status, 0);
    EXPECT_EQ(dir.pxc("map m.txt -o new.csv").status, 0);
    EXPECT_EQ(dir.read("m.txt"), kMatrix);
    EXPECT_EQ(dir.read("e.txt"), inputs.at("e.txt"));
}

}  // namespace
}  // namespace pxc
