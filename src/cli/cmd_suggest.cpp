#include <iostream>

#include "cli/commands.h"
#include "files/ClusterSizeData.h"
#include "files/ExperimentFile.h"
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

// The points of the first temperature's clusters: as many as there are history lines
// in a complete run.
std::size_t pointsOfFirstTemperature(const ClusterSizeData& data) {
    double total = 0;
    for (const ClusterSizePoint& p : data.points())
        if (p.temperature == data.points().front().temperature) total += p.size;
    return static_cast<std::size_t>(total);
}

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
    std::string error;
    if (!readExperimentFile(path, input, nullptr, error)) {
        std::cerr << "pxc suggest: " << error << "\n";
        return 1;
    }
    if (input.method != Method::Superparamagnetic) {
        std::cerr << "pxc suggest: " << path << ": line 15 names \"" << input.methodLine << "\", not \""
                  << kMethodSpmc << "\"\n";
        return 1;
    }
    long mins = 0;
    if (!parseInteger(input.params[P_mins], mins)) {
        std::cerr << "pxc suggest: " << path << ": mins (line 3) is not a whole number\n";
        return 1;
    }
    const ClusterSizeData data(path);
    if (!data.problem().empty()) {
        std::cerr << "pxc suggest: " << path << ": the results are incomplete: " << data.problem() << "\n";
        return 1;
    }
    if (data.temperatures().empty()) {
        std::cerr << "pxc suggest: " << path << " holds no results of a run\n";
        return 1;
    }
    if (data.labels().empty() || data.labels().size() != pointsOfFirstTemperature(data)) {
        std::cerr << "pxc suggest: " << path
                  << ": the results are incomplete (the run ended before its label histories)\n";
        return 1;
    }
    const TemperatureSuggestion suggestion = suggestTemperature(data, static_cast<int>(mins));
    const std::vector<std::string> reasons = suggestion.reasons();
    std::cout << suggestion.temperature << "  " << reasons.front() << "\n";
    for (std::size_t i = 1; i < reasons.size(); ++i) std::cout << "  " << reasons[i] << "\n";
    return 0;
}

}  // namespace pxc::cli
