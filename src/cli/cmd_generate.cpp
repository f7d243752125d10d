#include <iostream>

#include "cli/commands.h"

namespace pxc::cli {

int cmdGenerate(const Args&) {
    std::cerr << "pxc generate: not available in this build\n";
    return 2;
}

}  // namespace pxc::cli
