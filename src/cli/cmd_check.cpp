/*
 * Has one file checked and turns the result into a verdict on stdout, with reasons and warnings on
 * stderr, and an exit status. The check itself tells whether the file was taken as a neighbour
 * graph or as a distance matrix, and the wording follows that.
 */
#include <iostream>

#include "cli/CommandOutput.h"
#include "cli/CommandLine.h"
#include "cli/commands.h"
#include "files/MatrixCheck.h"

namespace pxc::cli {

namespace {
const char* const kCheckUsage =
    "usage: pxc check MATRIX|GRAPH\n"
    "\n"
    "Checks a distance matrix file as Save in the desktop program does: one row per\n"
    "line, values separated by single tabs (when the first line holds a tab) or single\n"
    "blanks, every value a number, every line as many values as the file has lines.\n"
    "A valid matrix where distinct points are at distance 0 is valid, with a warning on\n"
    "stderr: the method never takes such points as neighbours.\n"
    "A neighbour-graph file (pxc neighbours) gets the graph check instead: its header,\n"
    "and k neighbours with their distances on each point's line.\n"
    "Exit status: 0 valid, 1 not valid, 2 usage error.\n";
}

int cmdCheck(const Args& args) {
    // Lists no options and keeps the default rules: exactly one word, which may start with a dash.
    CommandRules rules("check", kCheckUsage, "expected one matrix file");
    const CommandLine line = readCommandLine(args, rules);
    // Set after help or a usage error; line.words may then be empty, so it must not be read before
    // this test.
    if (line.exitStatus) return *line.exitStatus;
    const std::string& path = line.words[0];
    const MatrixCheckResult result = checkInputFile(path);
    if (result.valid() && result.graph) {
        std::cout << "Neighbour graph is valid\n"
                  << "Number of points: " << result.rows << "\n"
                  << "Neighbours per point: " << result.neighbours << "\n";
        return 0;
    }
    if (result.valid()) {
        std::cout << "Distance matrix is valid\n"
                  << "Number of points: " << result.rows << "\n";
        // Valid, but worth knowing before a run: said on stderr, after the verdict.
        const std::string warning = zeroDistanceWarning(result.zeroPairs);
        // An empty text means there is nothing to warn about. A warning leaves the exit status at
        // 0.
        if (!warning.empty()) {
            // Pushes the verdict out first, so the two keep their order where both streams end in
            // the same place.
            std::cout.flush();
            printProblem("check", "warning: " + warning);
        }
        return 0;
    }
    // The path is put in front of the reason except when the file could not be opened.
    printProblem("check", result.status == MatrixStatus::NotOpened ? result.reason() : path + ": " + result.reason());
    // A file changed under the check has no verdict.
    if (result.status != MatrixStatus::Changed)
        std::cout << (result.graph ? "Neighbour graph is not valid\n" : "Distance matrix is not valid\n");
    return 1;
}

}  // namespace pxc::cli
