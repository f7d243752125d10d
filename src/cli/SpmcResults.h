#pragma once
// The superparamagnetic results of an experiment file as the pxc commands that read
// them need them, with the same refusals everywhere.
#include <string>

#include "files/ClusterSizeData.h"
#include "files/ExperimentFile.h"

namespace pxc::cli {

// Reads the results; prints why not to stderr ("pxc COMMAND: ...") and returns false
// when the file is no superparamagnetic experiment, is being run, or holds no readable
// results. `input`, when given, gets the experiment's input lines.
bool readSpmcResults(const std::string& command, const std::string& path, ClusterSizeData& data,
                     ExperimentInput* input = nullptr);

// The position of TEMP among the run's temperature texts; a number written otherwise
// (0.05) finds the temperature listed with the same text. -1 when there is none.
int findTemperature(const ClusterSizeData& data, const std::string& text);

// One temperature text per line on stdout.
void listTemperatures(const ClusterSizeData& data);

}  // namespace pxc::cli
