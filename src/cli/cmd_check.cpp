#include <iostream>

#include "cli/commands.h"

namespace pxc::cli {

int cmdCheck(const Args&) {
    std::cerr << "pxc check: not available in this build\n";
    return 2;
}

}  // namespace pxc::cli
