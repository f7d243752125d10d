#pragma once
// A table of pxc command lines with the exit status and a text each must print, run
// one by one: the error tables of the commands reading experiment files.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "report/report_fixture.h"

namespace pxc::testing {

// Runs the built pxc with ARGS (shell words); stderr is part of the output unless told.
inline CommandOutcome runPxc(const std::string& args, bool withStderr = true) {
    return runCommand(quoted(std::string(PXC_BIN_DIR) + "/pxc") + " " + args, withStderr);
}

struct PxcCase {
    std::string args;
    int status;
    std::string message;  // a text the output (stdout and stderr) holds
};

// Runs "pxc COMMAND ARGS" for every case and checks its status and message, then what
// `alsoCheck` asks of every case.
inline void expectPxcCases(const std::string& command, const std::vector<PxcCase>& cases,
                           const std::function<void(const PxcCase&, const CommandOutcome&)>& alsoCheck = {}) {
    for (const PxcCase& c : cases) {
        const CommandOutcome r = runPxc(command + " " + c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
        EXPECT_TRUE(contains(r.output, c.message)) << c.args << "\n" << r.output;
        if (alsoCheck) alsoCheck(c, r);
    }
}

}  // namespace pxc::testing
