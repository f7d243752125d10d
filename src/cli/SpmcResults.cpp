/*
 * Wraps the reader of the same name so that a failure is also printed for the command.
 */
#include "cli/SpmcResults.h"

#include <iostream>

#include "engine/EscapedText.h"
#include "files/ExperimentResults.h"

namespace pxc::cli {

bool readSpmcResults(const std::string& command, const std::string& path, ClusterSizeData& data,
                     ExperimentInput* input) {
    ExperimentInput read;
    std::string error;
    // The pxc:: prefix is needed to reach that reader; `read` takes the input lines when the
    // caller wants none.
    if (pxc::readSpmcResults(path, input ? *input : read, data, error)) return true;
    std::cerr << "pxc " << command << ": " << escapeControlBytes(error) << "\n";
    return false;
}

}  // namespace pxc::cli
