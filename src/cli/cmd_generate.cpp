// pxc generate: writes the 5000-point test matrix.
#include <iostream>

#include "actions/TestMatrix.h"
#include "cli/CommandLine.h"
#include "cli/CommandOutput.h"
#include "cli/commands.h"

namespace pxc::cli {

namespace {
const char* const kGenerateUsage =
    "usage: pxc generate [--plain] [-o PATH] [--force]\n"
    "\n"
    "Writes the 5000-point test matrix: three square groups of random points in the\n"
    "plane and all their distances, each line followed by its row number (remove the\n"
    "row numbers before using it as a run's matrix). With --plain the same matrix is\n"
    "written without the row numbers, ready for Save, pxc check and pxc run. Default\n"
    "PATH: the temporary folder's Kelvo/distmatrix_5000.txt, replaced when it exists;\n"
    "the Kelvo folder is made for you alone when missing, and refused when it is a link,\n"
    "another user's or writable by others. An existing file named with -o is replaced\n"
    "only with --force. The file is replaced whole or not at all.\n"
    "Exit status: 0 written, 1 cannot be written, 2 usage error.\n";
}

// Takes no plain words, just options, and answers misuse of them with the same short text and the
// usage.
int cmdGenerate(const Args& args) {
    TestMatrixOrder order;
    const std::string refusal = "unexpected arguments";
    CommandRules rules("generate", kGenerateUsage, refusal);
    // The last argument marks the option as once, so "--plain --plain" is a usage error.
    rules.options = {flagOption({"--plain"}, order.plain, true),
                     flagOption({"--force"}, order.force, true),
                     {{"-o", "--output"}, true, true, [&](const std::string& value) {
                          order.path = value;
                          // An empty path in the order means the default file, so "-o" with an
                          // empty value is refused here; otherwise it would quietly replace the
                          // default file.
                          return value.empty() ? refusal : "";
                      }}};
    // A word starting with a dash that names no option is refused as unknown, and so is handled
    // before the word count matters.
    rules.dashWords = DashWords::None;
    // With a maximum of 0, the first plain word already meets the limit and is refused through
    // extraWord.
    rules.minWords = rules.maxWords = 0;
    // The text holds no "{}", so the word refused is not quoted in it.
    rules.extraWord = rules.unknownOption = rules.missingValue = rules.givenTwice = refusal;
    const CommandLine line = readCommandLine(args, rules);
    if (line.exitStatus) return *line.exitStatus;
    const TestMatrixOutcome outcome = generateTestMatrix(order);
    if (!outcome.ok) {
        printProblem("generate", outcome.error);
        return 1;
    }
    // Prints the outcome's path rather than the order's, which is empty when the default was used.
    printLine("Test matrix written to " + outcome.path);
    return 0;
}

}  // namespace pxc::cli
