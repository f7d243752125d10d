#include "engine/MappingWatch.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace pxc {

namespace {

using RangeList = SignalSafeList<MappingWatch::Range>;

RangeList& ranges() { return RangeList::ofProcess(); }

// The page size, read before the handler is installed.
std::uintptr_t& pageBytes() {
    static std::uintptr_t page = 0;
    return page;
}

// The handler found when the watch was installed (the sanitizers have their own).
struct sigaction& previousHandler() {
    static struct sigaction previous {};
    return previous;
}

// Pages of zeros in place of [from, to), through the system call itself: the C
// library's mmap may be wrapped by tools that are not safe in a signal handler.
bool zeroPages(std::uintptr_t from, std::uintptr_t to) {
    const long result = ::syscall(SYS_mmap, from, to - from, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED,
                                  -1, 0);
    return result != -1;
}

void passOn(int signal, siginfo_t* info, void* context) {
    const struct sigaction& previous = previousHandler();
    if (previous.sa_flags & SA_SIGINFO) {
        if (previous.sa_sigaction) return previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        return previous.sa_handler(signal);
    }
    // The default way out: a fault comes again when this handler returns, and a
    // signal sent by another process is raised again.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    if (info->si_code <= 0) ::raise(signal);
}

extern "C" void onBusError(int signal, siginfo_t* info, void* context) {
    const int saved = errno;
    bool mended = false;
    // Only a fault of the system (not a signal sent by a process) names a page.
    if (info && info->si_code > 0) {
        const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
        const std::uintptr_t page = pageBytes();
        ranges().forEachPublished([&](RangeList::Entry& e) {
            const std::uintptr_t begin = e.payload.begin.load(std::memory_order_relaxed);
            const std::size_t length = e.payload.length.load(std::memory_order_relaxed);
            if (mended || at < begin || at - begin >= length) return;
            const std::uintptr_t end = (begin + length + page - 1) / page * page;
            if (zeroPages(at / page * page, end)) {
                e.payload.cutOff.store(true, std::memory_order_relaxed);
                mended = true;
            }
        });
    }
    errno = saved;
    if (!mended) passOn(signal, info, context);
}

void installHandler() {
    pageBytes() = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO;
    ::sigaction(SIGBUS, &action, &previousHandler());
}

}  // namespace

void MappingWatch::start(const void* begin, std::size_t length) {
    static std::once_flag installed;
    std::call_once(installed, installHandler);
    stop();
    m_cutOff = false;
    m_entry = ranges().take([](const Range&) { return true; });
    m_entry->payload.begin.store(reinterpret_cast<std::uintptr_t>(begin), std::memory_order_relaxed);
    m_entry->payload.length.store(length, std::memory_order_relaxed);
    m_entry->payload.cutOff.store(false, std::memory_order_relaxed);
    RangeList::publish(m_entry);
}

bool MappingWatch::cutOff() const {
    return m_cutOff || (m_entry && m_entry->payload.cutOff.load(std::memory_order_acquire));
}

void MappingWatch::stop() {
    if (!m_entry) return;
    m_cutOff = m_cutOff || m_entry->payload.cutOff.load(std::memory_order_acquire);
    RangeList::giveBack(m_entry);
    m_entry = nullptr;
}

}  // namespace pxc
