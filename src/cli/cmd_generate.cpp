// pxc generate: writes the 5000-point test matrix.
#include <iostream>

#include "cli/commands.h"
#include "engine/GenerateMatrix.h"

namespace pxc::cli {

namespace {
const char* const kGenerateUsage =
    "usage: pxc generate [-o PATH]\n"
    "\n"
    "Writes the 5000-point test matrix: three square groups of random points in the\n"
    "plane and all their distances, each line followed by its row number (remove the\n"
    "row numbers before using it as a run's matrix). Default PATH: the temporary\n"
    "folder's Kelvo/distmatrix_5000.txt. The folder is created when missing.\n"
    "Exit status: 0 written, 1 cannot be written, 2 usage error.\n";
}

int cmdGenerate(const Args& args) {
    if (wantsHelp(args)) {
        std::cout << kGenerateUsage;
        return 0;
    }
    std::string path = defaultTestMatrixPath();
    if (args.size() == 2 && (args[0] == "-o" || args[0] == "--output") && !args[1].empty()) {
        path = args[1];
    } else if (!args.empty()) {
        std::cerr << "pxc generate: unexpected arguments\n\n" << kGenerateUsage;
        return 2;
    }
    std::string error;
    if (!GenerateDistMatrix(path, error)) {
        std::cerr << "pxc generate: " << error << "\n";
        return 1;
    }
    std::cout << "Test matrix written to " << path << "\n";
    return 0;
}

}  // namespace pxc::cli
