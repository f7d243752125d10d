#include <iostream>

#include "cli/commands.h"

namespace pxc::cli {

int cmdRun(const Args&) {
    std::cerr << "pxc run: not available in this build\n";
    return 2;
}

}  // namespace pxc::cli
