#include <iostream>

#include "cli/commands.h"

namespace pxc::cli {

int cmdReport(const Args&) {
    std::cerr << "pxc report: not available in this build\n";
    return 2;
}

}  // namespace pxc::cli
