#pragma once
// How a run reports progress: the desktop program moves its gauge and status label,
// the command-line runner prints to stderr, tests record the calls.
#include <string>

namespace pxc {

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // The gauge value: 1, 2, 3, ... per temperature, NTsteps at the end of a ladder.
    virtual void gauge(int value) = 0;
    // The status line ("Algorithm is running...", "Calculations have been completed").
    virtual void status(const std::string& text) = 0;
    // A condition that ends the run; the text is shown to the user as it stands.
    virtual void error(const std::string& text) = 0;
    // Optional detail for text front ends: a temperature of a ladder is starting
    // (step = the gauge value it gets), a tree node with `points` points is starting.
    virtual void temperature(double /*T*/, int /*step*/) {}
    virtual void treeNode(long long /*node*/, int /*points*/) {}
    // Asked by a run before each temperature of a ladder and each tree node; true ends
    // the run there (it then returns RunStatus::Stopped). This question is the one way
    // a run is stopped: every front end answers it (a flag set by Stop, by a signal, by
    // the Python module), and the answer travels back through the ladder and the tree
    // as a return value, like every other end of a run; exceptions stay for failures.
    // May be asked from the run's thread while another thread asks the run to stop, so
    // answer from an atomic.
    virtual bool stopRequested() const { return false; }
};

// A sink that ignores everything (batch use, tests).
class NullProgressSink : public ProgressSink {
public:
    void gauge(int) override {}
    void status(const std::string&) override {}
    void error(const std::string&) override {}
};

}  // namespace pxc
