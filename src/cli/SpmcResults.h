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

}  // namespace pxc::cli
