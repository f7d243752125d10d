#pragma once
// Ctrl-C (SIGINT) and SIGTERM during `pxc run`: the first one asks the run to stop at
// its next temperature or tree node, so the experiment file can be cleaned up; a
// second one ends the process at once, as without this watch.
namespace pxc::cli {

class InterruptWatch {
public:
    InterruptWatch();   // installs the handlers
    ~InterruptWatch();  // puts the previous handlers back
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // The signal received since the watch began, or 0.
    static int received();
};

// "SIGINT", "SIGTERM", or "a signal" for any other.
const char* signalName(int signal);

}  // namespace pxc::cli
