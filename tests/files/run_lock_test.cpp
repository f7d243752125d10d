// The lock that keeps two runs or rewrites of one experiment apart: refusal with the
// holder's pid and host, takeover of a lock left by an ended process, another host's
// lock, the lock beside the real file behind a link, and what readers are told.
#include "files/RunLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "report/report_fixture.h"

namespace pxc {
namespace {

using testing::fileExists;
using testing::readFile;
using testing::ScratchDir;
using testing::writeFile;

// Exercises RunLock on real lock files in scratch folders. A lock is a file beside the experiment,
// named with ".lock" added and holding one line of pid and host; the tests either acquire it or
// write it by hand, then compare its content, the error text and what runLockHolder or
// runGoingOnProblem report. Where a holder must have ended, a forked child plays that part, and
// thisHost supplies the host name for made-up and expected lines.
std::string thisHost() {
    // Zero-filled and passed one byte short, so the name stays terminated even when it is cut off.
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// The id of a process that has ended.
long endedProcess() {
    // The wait matters: until the parent collects it, an ended child keeps its pid and can look
    // alive.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(RunLock, SecondHolderIsRefusedWithPidAndHost) {
    ScratchDir dir;
    const std::string experiment = dir / "e.txt";
    writeFile(experiment, "[Input]\n");
    RunLock first;
    std::string error;
    ASSERT_TRUE(first.acquire(experiment, error)) << error;
    EXPECT_EQ(readFile(experiment + ".lock"), std::to_string(::getpid()) + " " + thisHost() + "\n");

    // Both locks live in one process, so a refusal cannot rest on the pids being different.
    RunLock second;
    EXPECT_FALSE(second.acquire(experiment, error));
    EXPECT_EQ(error, experiment + " is being run by another process (pid " + std::to_string(::getpid()) + " on " +
                         thisHost() + ")");
    EXPECT_NE(runGoingOnProblem(experiment).find("a run is still going on"), std::string::npos);

    first.release();
    EXPECT_FALSE(fileExists(experiment + ".lock"));
    EXPECT_EQ(runGoingOnProblem(experiment), "");
    // The object refused before can be used again once the holder has released.
    EXPECT_TRUE(second.acquire(experiment, error)) << error;
}

TEST(RunLock, LockOfAnEndedProcessIsTakenOver) {
    ScratchDir dir;
    // The experiment itself is not written here; acquiring needs only its path.
    const std::string experiment = dir / "e.txt";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"ended process", std::to_string(endedProcess()) + " " + thisHost() + "\n"},
        // A live pid whose process never held the lock (the number was used again).
        {"pid used again", std::to_string(::getppid()) + " " + thisHost() + "\n"},
        {"empty lock file", ""},
    };
    for (const auto& c : cases) {
        writeFile(experiment + ".lock", c.text);
        // Asked before acquiring, because afterwards there is a live holder.
        EXPECT_FALSE(runLockHolder(experiment)) << c.name;
        RunLock lock;
        std::string error;
        EXPECT_TRUE(lock.acquire(experiment, error)) << c.name << ": " << error;
        EXPECT_EQ(readFile(experiment + ".lock"), std::to_string(::getpid()) + " " + thisHost() + "\n") << c.name;
    }
}

TEST(RunLock, ProcessKilledWhileHoldingLeavesALockThatIsTakenOver) {
    ScratchDir dir;
    const std::string experiment = dir / "e.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        RunLock lock;
        std::string error;
        // SIGKILL cannot be caught, so neither a destructor nor a handler removes the lock. If
        // acquiring fails, the child exits normally and the check for a signal stops the test.
        if (lock.acquire(experiment, error)) ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Without a leftover file the takeover below would prove nothing.
    ASSERT_TRUE(fileExists(experiment + ".lock"));
    RunLock lock;
    std::string error;
    EXPECT_TRUE(lock.acquire(experiment, error)) << error;
}

TEST(RunLock, AnotherHostsLockIsReportedWithItsHost) {
    ScratchDir dir;
    const std::string experiment = dir / "e.txt";
    // A pid from another host cannot be looked up here, so the lock has to count as held.
    writeFile(experiment + ".lock", "4242 build-server-7\n");
    RunLock lock;
    std::string error;
    EXPECT_FALSE(lock.acquire(experiment, error));
    EXPECT_EQ(error, experiment + " is being run by another process (pid 4242 on build-server-7)");
    ASSERT_TRUE(runLockHolder(experiment));
    EXPECT_EQ(runLockHolder(experiment)->host, "build-server-7");
    EXPECT_EQ(readFile(experiment + ".lock"), "4242 build-server-7\n");  // left alone
}

TEST(RunLock, LinkLocksTheFileItNames) {
    ScratchDir dir;
    writeFile(dir / "real.txt", "[Input]\n");
    ASSERT_EQ(::symlink((dir / "real.txt").c_str(), (dir / "link.txt").c_str()), 0);
    RunLock lock;
    std::string error;
    ASSERT_TRUE(lock.acquire(dir / "link.txt", error)) << error;
    EXPECT_TRUE(fileExists(dir / "real.txt.lock"));
    // Coming by the real name meets the same lock file, real.txt.lock, that was taken through the
    // link.
    RunLock other;
    EXPECT_FALSE(other.acquire(dir / "real.txt", error));
    EXPECT_NE(error.find("is being run by another process"), std::string::npos) << error;
}

}  // namespace
}  // namespace pxc
