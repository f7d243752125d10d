#pragma once
// The subcommands of pxc. Each gets the words after its name and returns the exit
// status; each answers --help itself.
#include <string>
#include <vector>

namespace pxc::cli {

using Args = std::vector<std::string>;

int cmdRun(const Args& args);
int cmdCheck(const Args& args);
int cmdEvaluate(const Args& args);
int cmdReport(const Args& args);
int cmdGenerate(const Args& args);
int cmdMap(const Args& args);
int cmdDistances(const Args& args);
int cmdNeighbours(const Args& args);
int cmdLabels(const Args& args);
int cmdSuggest(const Args& args);
int cmdNew(const Args& args);
int cmdSummary(const Args& args);

// True when the words ask for help (-h or --help).
bool wantsHelp(const Args& args);

}  // namespace pxc::cli
