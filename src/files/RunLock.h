#pragma once
// One run or rewrite of an experiment file at a time. Whoever runs an experiment or
// replaces its file (Save, `pxc run --again`) first takes its lock: a file
// "<experiment>.lock" beside the experiment (the real file, links followed), created
// exclusively and naming the holder's process id and host. A lock on the experiment
// file itself would not hold, since Save and `--again` replace that file by rename.
// The holder keeps the lock file open with an flock on it, so a process that died
// (even by SIGKILL) leaves a lock that the next one on the same host takes over; a
// lock made on another host is never taken over, as its process cannot be seen.
#include <optional>
#include <string>

namespace pxc {

struct RunLockHolder {
    long pid = 0;
    std::string host;
};

class RunLock {
public:
    RunLock() = default;
    ~RunLock() { release(); }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // Takes the lock of the experiment at `experimentPath`. False with `error` when
    // another process holds it ("<path> is being run by another process (pid N on
    // HOST)") or the lock file cannot be made. In a folder that takes no new file
    // nobody can lock the experiment, and the lock is taken without a file.
    bool acquire(const std::string& experimentPath, std::string& error);
    // Removes the lock file; nothing when no lock is held.
    void release();
    bool held() const { return m_held; }

private:
    bool m_held = false;
    int m_fd = -1;
    std::string m_lockPath;
};

// The lock file of an experiment: its real path (links followed) and ".lock".
std::string runLockPath(const std::string& experimentPath);

// The process that holds the experiment's lock now, if any; a lock left behind by a
// process of this host that has ended is none.
std::optional<RunLockHolder> runLockHolder(const std::string& experimentPath);

// "<path> is being run by another process (pid N on HOST)".
std::string beingRunMessage(const std::string& experimentPath, const RunLockHolder& holder);

// For readers of the results: "<path>: a run is still going on (pid N on HOST); its
// results are not complete yet" when a live lock is held on the experiment, else "".
std::string runGoingOnProblem(const std::string& experimentPath);

}  // namespace pxc
