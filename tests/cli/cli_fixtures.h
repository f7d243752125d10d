#pragma once
// Runs the pxc program in a scratch folder and captures its exit status and output.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

namespace pxc::testing {

struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

// A file of the examples folder, whole.
inline std::string exampleFile(const std::string& name) {
    return readFile(std::string(PXC_SOURCE_DIR) + "/examples/" + name);
}

// A scratch folder to run pxc in.
class CliScratch : public ScratchDir {
public:
    // Runs "pxc ARGS" inside the scratch folder (ARGS are shell words written by the test).
    // `before` goes in front of the program: variables ("TMPDIR=t ") or a command and
    // ";" ("ulimit -f 100; ").
    CommandResult pxc(const std::string& args, const std::string& before = "") const {
        const std::string out = file(".out");
        const std::string err = file(".err");
        const std::string command = "cd '" + path + "' && " + before + "'" PXC_BIN_DIR "/pxc' " + args +
                                    " >'" + out + "' 2>'" + err + "'";
        CommandResult result;
        const int raw = std::system(command.c_str());
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = read(".out");
        result.err = read(".err");
        std::filesystem::remove(out);
        std::filesystem::remove(err);
        return result;
    }
};

}  // namespace pxc::testing
