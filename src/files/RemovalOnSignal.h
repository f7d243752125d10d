#pragma once
// Files removed when a signal ends the process: a temporary file beside an output
// must not outlive a Ctrl-C, a kill, a hang-up or a file-size limit. While a path is
// registered, the signals that end a process by default (hang-up, interrupt, quit,
// termination, broken pipe, CPU and file-size limits, abort) first remove it, then end
// the process as they would have, with the same status. A signal the process already
// handles or ignores is left to that handler.
#include <signal.h>

#include <memory>
#include <string>

#include "engine/SignalSafeList.h"

namespace pxc {

class RemovalOnSignal {
public:
    RemovalOnSignal() = default;
    ~RemovalOnSignal() { disarm(); }
    RemovalOnSignal(const RemovalOnSignal&) = delete;
    RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;

    // From now on a signal removes `path` (one path at a time: arming again replaces it).
    void arm(const std::string& path);
    // The path stays where it is.
    void disarm();

    // A path as the signal handler reads it.
    struct Path {
        std::unique_ptr<char[]> text;
        std::size_t capacity = 0;
    };

private:
    SignalSafeList<Path>::Entry* m_entry = nullptr;  // in the process's list, when armed
};

// Holds those signals back from this thread while it lives (they come when it ends):
// between making a file and arming its removal, no signal can leave the file behind.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t m_before;
};

}  // namespace pxc
