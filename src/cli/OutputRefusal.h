#pragma once
// The commands' answer to an output they may not write: the check's one line on
// stderr as "pxc COMMAND: ...".
#include <string>

#include "files/OutputTarget.h"

namespace pxc::cli {

// True (and the refusal printed) when `target` may not be written.
bool refuseOutput(const std::string& command, const OutputTarget& target);

}  // namespace pxc::cli
