#include <iostream>

#include "cli/SpmcResults.h"
#include "cli/commands.h"
#include "engine/EscapedText.h"
#include "files/ParameterSet.h"
#include "files/TemperatureSuggestion.h"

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
    const std::string& path = args[0];
    ExperimentInput input;
    ClusterSizeData data;
    if (!readSpmcResults("suggest", path, data, &input)) return 1;
    long mins = 0;
    if (!parseInteger(input.params[P_mins], mins)) {
        std::cerr << "pxc suggest: " << escapeControlBytes(path) << ": mins (line 3) is not a whole number\n";
        return 1;
    }
    const TemperatureSuggestion suggestion = suggestTemperature(data, static_cast<int>(mins));
    const std::vector<std::string> reasons = suggestion.reasons();
    std::cout << escapeControlBytes(suggestion.temperature) << "  " << escapeControlBytes(reasons.front()) << "\n";
    for (std::size_t i = 1; i < reasons.size(); ++i) std::cout << "  " << escapeControlBytes(reasons[i]) << "\n";
    return 0;
}

}  // namespace pxc::cli
