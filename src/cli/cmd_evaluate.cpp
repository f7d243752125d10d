#include <iostream>

#include "cli/commands.h"

namespace pxc::cli {

int cmdEvaluate(const Args&) {
    std::cerr << "pxc evaluate: not available in this build\n";
    return 2;
}

}  // namespace pxc::cli
