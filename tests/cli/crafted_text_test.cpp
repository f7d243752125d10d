// Files and file names crafted to act on the terminal (escape sequences, bell) or to
// flood it (a field of a megabyte): what pxc prints about them holds no raw control
// byte and stays short.
#include <gtest/gtest.h>

#include <string>

#include "cli/cli_fixtures.h"
#include "files/suggestion_fixture.h"
#include "files/tree_fixture.h"
#include "report/report_fixture.h"
#include "support/saved_experiment.h"

namespace {

using pxc::testing::blocks;
using pxc::testing::CliScratch;
using pxc::testing::experimentText;
using pxc::testing::recordsText;

// Sets the clipboard, rings the bell, clears the screen.
const std::string kSequences = "\x1b]52;c;aGk=\x07\x1b[2J";
// The same as the escaper shows it, and as a printf types it into a shell word.
const std::string kShown = "\\x1B]52;c;aGk=\\x07\\x1B[2J";
// Octal, because the printf of a POSIX shell is sure to know \033 but not \x1B. It must yield the
// same bytes as kSequences, or the escaped form expected in the output no longer matches.
const std::string kTyped = "\\033]52;c;aGk=\\007\\033[2J";

bool hasControlByte(const std::string& text) {
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for a control byte;
        // the cast keeps UTF-8 text out of the result. A newline is allowed since messages end in
        // one, but a tab or carriage return counts.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n') || byte == 0x7F) return true;
    }
    return false;
}

// 40 points (mins 15): two clusters of 20 at 0.05 and 0.1.
std::string spmcExperiment() {
    // One record for each of the four temperatures, and the sizes in each add up to 40 points: 40,
    // 20 + 20, 20 + 20 and 0 + 40. The cases below ask for 0.05, the second record.
    return experimentText(false, recordsText({0.0, 0.05, 0.1, 0.15}, {blocks({40}, 0), blocks({20, 20}, 0),
                                                                      blocks({20, 20}, 0), blocks({}, 40)}));
}

// The sequential counterpart, for the commands that read a tree and for the refusal of labels to
// take one.
std::string treeExperiment() { return std::string(tree_fixture::kHead) + tree_fixture::kThreeLevels; }

TEST(CraftedText, MessagesShowNoRawControlBytesAndStayShort) {
    // 1 << 20 is 1048576, the byte count that the messages about huge fields must state.
    const std::string huge(1 << 20, 'z');
    struct Case {
        const char* name;
        std::string file;      // written into the scratch folder
        std::string content;
        std::string args;      // a shell glob or printf gives the crafted name
        int status;
        std::string shown;     // part of the output, as shown
    };
    // An experiment named or with a method line to clear the screen; e*.txt finds it.
    const std::string crafted = "e" + kSequences + ".txt";
    std::string craftedMethod = spmcExperiment();
    // 28 is the length of "Superparamagnetic Clustering", so the sequences take the place of the
    // blank between the two words. If the fixture's method line changed, find would give npos and
    // replace would throw, failing the test.
    craftedMethod.replace(craftedMethod.find("Superparamagnetic Clustering"), 28,
                          "Superparamagnetic" + kSequences + "Clustering");
    // A glob hands pxc the crafted name byte for byte without spelling it in the command; printf
    // does so where no file has that name. In distances_output_exists the input p.csv is not
    // written, so the complaint about the output has to come without it. In generate_unwritable
    // the supposed folder is a plain file, so nothing can be created below it.
    const Case cases[] = {
        {"suggest_file_name", crafted, experimentText(true, ""), "suggest e*.txt", 1,
         "e" + kShown + ".txt: line 15 names"},
        {"suggest_method", "e.txt", craftedMethod, "suggest e.txt", 1, "Superparamagnetic" + kShown + "Clustering"},
        {"labels_written", crafted, spmcExperiment(), "labels e*.txt 0.05", 0,
         "Labels: e" + kShown + "_labels_T0.050000.csv"},
        {"labels_temperature", "e.txt", spmcExperiment(), "labels e.txt \"$(printf '0.05" + kTyped + "')\"", 1,
         "no temperature 0.05" + kShown + ";"},
        {"labels_method", "e.txt", craftedMethod, "labels e.txt 0.05", 1, "Superparamagnetic" + kShown + "Clustering"},
        {"labels_sequential", crafted, treeExperiment(), "labels e*.txt 0.05", 2,
         "e" + kShown + ".txt holds a sequential run"},
        {"labels_no_results", crafted, experimentText(false, ""), "labels e*.txt 0.05", 1,
         "e" + kShown + ".txt holds no results"},
        {"evaluate_written", crafted, spmcExperiment(), "evaluate e*.txt 0.05", 0,
         "Evaluation file: e" + kShown + "_evaluate.txt\nReport: e" + kShown + "_T0.050000.pdf"},
        {"evaluate_temperature", "e.txt", spmcExperiment(), "evaluate e.txt \"$(printf '0.05" + kTyped + "')\"", 1,
         "no temperature 0.05" + kShown + ";"},
        {"report_written", crafted, treeExperiment(), "report e*.txt", 0, "Report: e" + kShown + ".pdf"},
        {"report_incomplete", crafted, std::string(tree_fixture::kHead) + "0: Size=4, T_ferro=0, T_cl=0.1\n1: Siz",
         "report e*.txt", 1, "e" + kShown + ".txt: "},
        {"distances_field", "p.csv", "1,2\n3," + kSequences + "\n", "distances p.csv", 1,
         "'\\x1B]52;c;aGk=\\x07\\x1B[2J' is not a number"},
        {"distances_huge_field", "p.csv", "1 2\n3 " + huge + "\n", "distances p.csv", 1,
         "...' (1048576 bytes) is not a number"},
        {"distances_file_name", "p" + kSequences + ".csv", "1,2\n3,x\n", "distances p*.csv", 1,
         "p\\x1B]52;c;aGk=\\x07\\x1B[2J.csv: line 2"},
        {"distances_written", "p" + kSequences + ".csv", "0\n1\n", "distances p*.csv", 0,
         "Distance matrix: p\\x1B]52;c;aGk=\\x07\\x1B[2J_distances.txt"},
        {"distances_output_exists", "p" + kSequences + "_distances.txt", "old\n",
         "distances -o p*_distances.txt p.csv", 1, "p\\x1B]52;c;aGk=\\x07\\x1B[2J_distances.txt exists"},
        {"map_value", "m.txt", "0 " + kSequences + "\n1 0\n", "map m.txt", 1,
         "value '\\x1B]52;c;aGk=\\x07\\x1B[2J': not a number"},
        {"map_huge_value", "m.txt", "0 " + huge + "\n1 0\n", "map m.txt", 1, "...' (1048576 bytes): not a number"},
        {"map_written", "m" + kSequences + ".txt", "0 1\n1 0\n", "map m*.txt", 0,
         "written to m\\x1B]52;c;aGk=\\x07\\x1B[2J_map.csv"},
        {"generate_unwritable", "g" + kSequences, "a file, not a folder\n", "generate --plain -o \"$(printf 'g\\033]52;c;aGk=\\007\\033[2J/m.txt')\"", 1,
         "g\\x1B]52;c;aGk=\\x07\\x1B[2J/m.txt"},
    };
    const std::string input = "[Input]\n" + pxc::testing::SavedExperiment().parameterLines() + "[Matrix]\nm.txt\n";
    // The results header differs because run expects [Results 1], the mark of an experiment not
    // yet run. The sequences stand behind a megabyte of z, in the part that a shortened message
    // leaves out.
    const Case experimentCases[] = {
        {"run_method", "e.txt", input + huge + kSequences + "\n[Results 1]\n", "run e.txt", 1,
         "line 15: unknown method 'zzzz"},
        {"report_method", "e.txt", input + huge + kSequences + "\n[Results]\n", "report e.txt", 1,
         "line 15 names 'zzzz"},
    };
    for (const Case& c : experimentCases) {
        SCOPED_TRACE(c.name);
        CliScratch dir;
        dir.write(c.file, c.content);
        // Gives the experiment its matrix, so that a missing one cannot be the reason for status
        // 1.
        dir.write("m.txt", "0 1\n1 0\n");
        const auto r = dir.pxc(c.args);
        // Failure texts are cut to 400 characters, or a broken shortening would put the whole
        // megabyte into the test log.
        EXPECT_EQ(r.status, c.status) << r.err.substr(0, 400);
        const std::string printed = r.out + r.err;
        EXPECT_FALSE(hasControlByte(printed)) << printed.substr(0, 400);
        EXPECT_NE(printed.find(c.shown), std::string::npos) << printed.substr(0, 400);
        // The stated length counts the raw bytes of the field, not the escaped form: 1048576 plus
        // the 16 of kSequences gives 1048592.
        const std::string length = "...' (" + std::to_string(huge.size() + kSequences.size()) + " bytes)";
        EXPECT_NE(printed.find(length), std::string::npos) << printed.substr(0, 400);
        EXPECT_LT(printed.size(), 400u);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CliScratch dir;
        // Only the row's own file is written. An added m.txt would also match the glob m*.txt of
        // map_written and turn its one argument into two.
        dir.write(c.file, c.content);
        const auto r = dir.pxc(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        const std::string printed = r.out + r.err;
        EXPECT_FALSE(hasControlByte(printed)) << printed.substr(0, 400);
        // The text for evaluate_written spans two lines, so it also fixes the order in which the
        // two files are announced.
        EXPECT_NE(printed.find(c.shown), std::string::npos) << printed.substr(0, 400);
        EXPECT_LT(printed.size(), 400u);
    }
}

// The command word itself comes from the command line: an unknown one is quoted escaped.
TEST(CraftedText, UnknownCommandIsShownEscaped) {
    CliScratch dir;
    // The double quotes keep the printf result one shell word, and the semicolons within the
    // sequences do not end the command.
    const auto r = dir.pxc("\"$(printf 'x" + kTyped + "')\"");
    EXPECT_EQ(r.status, 2);
    // Both streams are searched for raw bytes, though the message itself is expected on stderr.
    EXPECT_FALSE(hasControlByte(r.out + r.err)) << r.err.substr(0, 400);
    EXPECT_NE(r.err.find("unknown command 'x" + kShown + "'"), std::string::npos) << r.err.substr(0, 400);
}

}  // namespace
