#include <iostream>

#include "actions/SuggestTemperature.h"
#include "cli/CommandOutput.h"
#include "cli/commands.h"

namespace pxc::cli {

namespace {

const char* const kSuggestUsage =
    "usage: pxc suggest EXPERIMENT\n"
    "\n"
    "Suggests a temperature of a superparamagnetic run to evaluate: the first\n"
    "temperature of the longest-holding partition into clusters of at least mins\n"
    "points. The first line starts with the temperature as `pxc evaluate` lists it;\n"
    "the reasons follow.\n"
    "Exit status: 0 done, 1 no complete superparamagnetic results, 2 usage error.\n";

}  // namespace

int cmdSuggest(const Args& args) {
    if (wantsHelp(args)) {
        std::cout << kSuggestUsage;
        return 0;
    }
    if (args.size() != 1) {
        std::cerr << "pxc suggest: expected one experiment file\n\n" << kSuggestUsage;
        return 2;
    }
    const SuggestOutcome outcome = suggestExperimentTemperature(args[0]);
    if (!outcome.ok) {
        printProblem("suggest", outcome.error);
        return 1;
    }
    const std::vector<std::string> reasons = outcome.suggestion.reasons();
    printLine(outcome.suggestion.temperature + "  " + reasons.front());
    for (std::size_t i = 1; i < reasons.size(); ++i) printLine("  " + reasons[i]);
    return 0;
}

}  // namespace pxc::cli
