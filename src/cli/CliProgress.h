#pragma once
// Progress of a run on the terminal: one line per temperature (and per tree node of a
// sequential run) on stderr, silent with -q; errors are always printed. An interrupt
// of the process asks the run to stop.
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

private:
    std::ostream& out_;
    bool quiet_;
};

}  // namespace pxc::cli
