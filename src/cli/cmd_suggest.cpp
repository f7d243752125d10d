/*
 * Prints two blocks for one experiment: the suggested temperature with its reasons, then the
 * stable clusters across temperatures. Both come from a single call to
 * suggestExperimentTemperature, and nothing is printed from them unless that call succeeded. In
 * each block the first line starts at the margin and the rest are indented by two blanks.
 */
#include <iostream>

#include "actions/SuggestTemperature.h"
#include "cli/CommandOutput.h"
#include "cli/CommandLine.h"
#include "cli/commands.h"

namespace pxc::cli {

namespace {

const char* const kSuggestUsage =
    "usage: pxc suggest EXPERIMENT\n"
    "\n"
    "Suggests a temperature of a superparamagnetic run to evaluate: the one whose\n"
    "clusters of at least mins points last longest with the points spread most\n"
    "evenly over them. The first line starts with the temperature as `pxc evaluate` lists it;\n"
    "the reasons follow. Then the stable clusters taken across temperatures (as\n"
    "`pxc labels EXPERIMENT --stable` writes them): a line with their number and\n"
    "points, and one line per cluster with its points and the temperatures it lasts.\n"
    "Exit status: 0 done, 1 no complete superparamagnetic results, 2 usage error.\n";

}  // namespace

int cmdSuggest(const Args& args) {
    CommandRules rules("suggest", kSuggestUsage, "expected one experiment file");
    const CommandLine line = readCommandLine(args, rules);
    if (line.exitStatus) return *line.exitStatus;
    const SuggestOutcome outcome = suggestExperimentTemperature(line.words[0]);
    if (!outcome.ok) {
        printProblem("suggest", outcome.error);
        return 1;
    }
    const std::vector<std::string> reasons = outcome.suggestion.reasons();
    // The temperature comes first on the line so that a script can cut it off at the first blank.
    // front() needs at least one reason, which a successful outcome has to supply.
    printLine(outcome.suggestion.temperature + "  " + reasons.front());
    for (std::size_t i = 1; i < reasons.size(); ++i) printLine("  " + reasons[i]);
    const std::vector<std::string> stable = outcome.stable.lines();
    // The headline of the second block; here too the list must not be empty. The loop below starts
    // at 1 because this line is already out.
    printLine(stable.front());
    for (std::size_t i = 1; i < stable.size(); ++i) printLine("  " + stable[i]);
    return 0;
}

}  // namespace pxc::cli
