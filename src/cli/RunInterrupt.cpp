/*
 * Keeps the last watched signal in one process-wide flag that the handler sets and the run polls.
 */
#include "cli/RunInterrupt.h"

#include <atomic>
#include <csignal>

#include <signal.h>

namespace pxc::cli {

namespace {

std::atomic<int> g_received{0};
// A handler can interrupt code at any point, so waiting on a lock there could hang the process.
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

const int kWatched[] = {SIGINT, SIGTERM};
// One slot per entry of kWatched, shared by the process, so two watches must not overlap.
struct sigaction g_previous[2];

extern "C" void onInterrupt(int signal) { g_received.store(signal); }

}  // namespace

InterruptWatch::InterruptWatch() {
    // Cleared before the handlers go in, so a signal arriving right afterwards is kept.
    g_received.store(0);
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // The handler removes itself: a second Ctrl-C takes the default way out.
    action.sa_flags = SA_RESETHAND;
    for (int i = 0; i < 2; ++i) sigaction(kWatched[i], &action, &g_previous[i]);
}

InterruptWatch::~InterruptWatch() {
    for (int i = 0; i < 2; ++i) sigaction(kWatched[i], &g_previous[i], nullptr);
}

int InterruptWatch::received() { return g_received.load(); }

const char* signalName(int signal) {
    if (signal == SIGINT) return "SIGINT";
    if (signal == SIGTERM) return "SIGTERM";
    return "a signal";
}

}  // namespace pxc::cli
