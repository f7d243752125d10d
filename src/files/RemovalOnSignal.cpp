/*
 * Keeps the paths to remove in one process-wide list that a signal handler can walk. arm() fills
 * an entry and publishes it, disarm() gives it back, and the handler unlinks whatever is published
 * at that moment before the signal ends the process.
 */
#include "files/RemovalOnSignal.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>

namespace pxc {

namespace {

using PathList = SignalSafeList<RemovalOnSignal::Path>;

PathList& paths() { return PathList::ofProcess(); }

// Both the handlers and EndingSignalsHeld go by this list, so a signal that is handled here can
// also be held back.
const int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXCPU, SIGXFSZ, SIGABRT};

extern "C" void removeAndEnd(int signal) {
    const int saved = errno;
    paths().forEachPublished([](PathList::Entry& e) {
        int published = PathList::Entry::Published;
        // The exchange lets one handler run claim an entry, even if another ending signal
        // interrupts this one.
        if (e.state.compare_exchange_strong(published, PathList::Entry::Taken)) ::unlink(e.payload.text.get());
    });
    errno = saved;
    // The handler was reset on entry: the signal, raised again, ends the process as it
    // would have without it once this handler returns.
    ::raise(signal);
}

void installHandlers() {
    for (int signal : kEndingSignals) {
        struct sigaction current {};
        // A signal ignored from the start, as SIGHUP is under nohup, stays ignored.
        if (::sigaction(signal, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) ||
            current.sa_handler != SIG_DFL)
            continue;
        struct sigaction action {};
        action.sa_handler = removeAndEnd;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace

EndingSignalsHeld::EndingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kEndingSignals) sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &m_before);
}

EndingSignalsHeld::~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }

void RemovalOnSignal::arm(const std::string& path) {
    static std::once_flag installed;
    std::call_once(installed, installHandlers);
    disarm();
    const std::size_t need = path.size() + 1;
    auto* e = paths().take([need](const Path& p) { return p.capacity >= need; });
    if (e->payload.capacity < need) {
        e->payload.capacity = std::max<std::size_t>(need, 256);
        e->payload.text.reset(new char[e->payload.capacity]);
    }
    // The text must be complete, terminator included, before publish() shows it to the handler,
    // which cannot allocate or wait.
    std::memcpy(e->payload.text.get(), path.c_str(), need);
    PathList::publish(e);
    m_entry = e;
}

void RemovalOnSignal::disarm() {
    // An entry taken by a signal being handled stays with it: the process is ending.
    if (m_entry) PathList::giveBack(m_entry);
    // Makes a second disarm() harmless: arm() and the destructor both call it.
    m_entry = nullptr;
}

}  // namespace pxc
