/*
 * Runs the output check and turns its text into an answer: empty gives false, anything else is
 * printed and gives true.
 */
#include "cli/OutputRefusal.h"

#include <iostream>

#include "engine/EscapedText.h"

namespace pxc::cli {

bool refuseOutput(const std::string& command, const OutputTarget& target) {
    const std::string refusal = outputTargetProblem(target);
    if (refusal.empty()) return false;
    std::cerr << "pxc " << command << ": " << escapeControlBytes(refusal) << "\n";
    return true;
}

}  // namespace pxc::cli
