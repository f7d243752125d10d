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
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    const InputPart part = scanInputPart(text, kExperimentInputLines);
    if (!part.moreAfter) return false;
    return text.find_first_not_of(" \t\r\n", part.end) != std::string::npos;
}

ExperimentState experimentState(const std::string& experimentPath) {
    if (runLockHolder(experimentPath)) return ExperimentState::BeingRun;
    return holdsResults(experimentPath) ? ExperimentState::Results : ExperimentState::Fresh;
}

}  // namespace pxc
