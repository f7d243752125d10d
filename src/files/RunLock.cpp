#include "files/RunLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "files/ReplacingFile.h"

namespace pxc {

namespace {

// A lock file that is being made, or looked at by another process taking over a
// lock, is tried again for about a second before it counts as held.
constexpr int kAttempts = 50;
constexpr auto kPause = std::chrono::milliseconds(20);

std::string hostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
    return name;
}

std::string lockText(long pid, const std::string& host) { return std::to_string(pid) + " " + host + "\n"; }

// "PID HOST\n" as lockText writes it; false for anything else (a lock being made).
bool parseLockText(const std::string& text, RunLockHolder& holder) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string::npos || blank == 0 || text.empty() || text.back() != '\n') return false;
    long pid = 0;
    for (std::size_t i = 0; i < blank; ++i) {
        if (text[i] < '0' || text[i] > '9' || pid > 100000000) return false;
        pid = pid * 10 + (text[i] - '0');
    }
    holder.pid = pid;
    holder.host = text.substr(blank + 1, text.size() - blank - 2);
    return pid > 0 && !holder.host.empty() && holder.host.find_first_of(" \n") == std::string::npos;
}

bool readLock(int fd, RunLockHolder& holder) {
    char buffer[512];
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, 0);
    return got > 0 && parseLockText(std::string(buffer, static_cast<std::size_t>(got)), holder);
}

bool processAlive(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

bool sameFile(int fd, const std::string& path) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// A folder in which no file can be made: no other process can lock there either (and
// a writer there gives its own reason when the folder is missing).
bool folderTakesNoFile(int error) {
    return error == EACCES || error == EPERM || error == EROFS || error == ENOENT || error == ENOTDIR;
}

}  // namespace

std::string runLockPath(const std::string& experimentPath) { return followLinks(experimentPath) + ".lock"; }

std::string beingRunMessage(const std::string& experimentPath, const RunLockHolder& holder) {
    return experimentPath + " is being run by another process (pid " + std::to_string(holder.pid) + " on " +
           holder.host + ")";
}

bool RunLock::acquire(const std::string& experimentPath, std::string& error) {
    release();
    const std::string lockPath = runLockPath(experimentPath);
    const std::string host = hostName();
    const std::string text = lockText(static_cast<long>(::getpid()), host);
    RunLockHolder holder;
    bool holderKnown = false;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            // Locked before it names anyone: a lock file that names a holder is held.
            // Another process may have taken the nameless file over in between.
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                ::close(fd);
                std::this_thread::sleep_for(kPause);
                continue;
            }
            if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
                error = "cannot write the lock file " + lockPath + ": " + std::strerror(errno);
                ::unlink(lockPath.c_str());
                ::close(fd);
                return false;
            }
            m_fd = fd;
            m_lockPath = lockPath;
            m_held = true;
            return true;
        }
        if (folderTakesNoFile(errno)) {
            m_held = true;
            return true;
        }
        if (errno != EEXIST) {
            error = "cannot make the lock file " + lockPath + ": " + std::strerror(errno);
            return false;
        }
        const int existing = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
        if (existing < 0) continue;  // released in the meantime
        holderKnown = readLock(existing, holder);
        if (holderKnown && holder.host != host) {
            ::close(existing);
            error = beingRunMessage(experimentPath, holder);
            return false;
        }
        if (::flock(existing, LOCK_EX | LOCK_NB) == 0) {
            // Nobody holds it: its process has ended. Still the lock file at the path?
            if (sameFile(existing, lockPath) && ::ftruncate(existing, 0) == 0 &&
                ::pwrite(existing, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size())) {
                m_fd = existing;
                m_lockPath = lockPath;
                m_held = true;
                return true;
            }
            ::close(existing);
            continue;
        }
        ::close(existing);
        if (holderKnown && processAlive(holder.pid)) {
            error = beingRunMessage(experimentPath, holder);
            return false;
        }
        // Being made, or looked at by a process taking it over: look again shortly.
        std::this_thread::sleep_for(kPause);
    }
    error = holderKnown ? beingRunMessage(experimentPath, holder)
                        : experimentPath + " is being run by another process (its lock file " + lockPath +
                              " is held)";
    return false;
}

void RunLock::release() {
    if (m_fd >= 0) {
        // Removed only while it is still this lock's file.
        if (sameFile(m_fd, m_lockPath)) ::unlink(m_lockPath.c_str());
        ::close(m_fd);
    }
    m_fd = -1;
    m_lockPath.clear();
    m_held = false;
}

std::optional<RunLockHolder> runLockHolder(const std::string& experimentPath) {
    const std::string lockPath = runLockPath(experimentPath);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return std::nullopt;
        RunLockHolder holder;
        const bool known = readLock(fd, holder);
        if (known && holder.host != hostName()) {
            ::close(fd);
            return holder;
        }
        const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
        ::close(fd);
        if (free) return std::nullopt;  // left behind by a process that has ended
        if (known) return holder;
        std::this_thread::sleep_for(kPause);  // being made
    }
    return std::nullopt;
}

std::string runGoingOnProblem(const std::string& experimentPath) {
    const std::optional<RunLockHolder> holder = runLockHolder(experimentPath);
    if (!holder) return {};
    return experimentPath + ": a run is still going on (pid " + std::to_string(holder->pid) + " on " +
           holder->host + "); its results are not complete yet";
}

}  // namespace pxc
