/*
 * Places an experiment by asking for a live run first and looking for records after the input
 * lines second.
 */
#include "actions/ExperimentState.h"

#include <fstream>
#include <sstream>

#include "files/ExperimentFile.h"
#include "files/ExperimentReset.h"
#include "files/RunLock.h"

namespace pxc {

bool holdsResults(const std::string& experimentPath) {
    std::ifstream in(experimentPath, std::ios::binary);
    std::ostringstream bytes;
    // A file that cannot be opened leaves the text empty, just as an empty file does.
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    return holdsRecords(text, scanInputPart(text, kExperimentInputLines));
}

ExperimentState experimentState(const std::string& experimentPath) {
    if (runLockHolder(experimentPath)) return ExperimentState::BeingRun;
    return holdsResults(experimentPath) ? ExperimentState::Results : ExperimentState::Fresh;
}

}  // namespace pxc
