#pragma once
// The one seam through which a test looks into the desktop program while it runs, or
// stands in for what would end the process. The main window owns one; every hook is
// empty in the program. The parts of a run get it from the window when they are made.
#include <atomic>
#include <functional>

struct TestHooks {
    // After each gauge move of a run, with the value shown: the window in the middle
    // of a run.
    std::function<void(int shown)> afterGauge;
    // On the run's worker thread at each temperature or tree-node boundary (counted
    // from 1), before the stop is read: holds the run at a boundary.
    std::function<void(int boundary, const std::atomic<bool>& stop)> atBoundary;
    // In place of ending the process (after a run refused a matrix of more than 5000
    // points), to observe the exit status.
    std::function<void(int status)> exitProgram;
};

// Ends the program at once, from inside a command handler: the diagnostic streams are
// flushed, but no window or static object is torn down on the way. A test's
// exitProgram hook is called instead when set.
void EndProgram(const TestHooks& hooks, int status);
