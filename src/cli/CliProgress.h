#pragma once
// Progress of a run on the terminal: one line per temperature (and per tree node of a
// sequential run) on stderr, silent with -q; errors are always printed. An interrupt
// of the process asks the run to stop.
#include <chrono>
#include <iosfwd>

#include "engine/ProgressSink.h"

namespace pxc::cli {

class CliProgress : public ProgressSink {
public:
    CliProgress(std::ostream& out, bool quiet) : out_(out), quiet_(quiet) {}
    void gauge(int) override {}
    void status(const std::string& text) override;
    void error(const std::string& text) override;
    void temperature(double T, int step) override;
    void treeNode(long long node, int points) override;
    // True once Ctrl-C or SIGTERM arrived (see InterruptWatch).
    bool stopRequested() const override;
    // From now on each temperature's line also gives the time since this call (long
    // runs on neighbour graphs): "T=0.05 (step 6, 12.3 s)".
    void showElapsed();

private:
    std::ostream& out_;
    bool quiet_;
    bool elapsed_ = false;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace pxc::cli
