// A file registered for removal is gone when a signal ends the process, and the
// process ends by that very signal; a file no longer registered stays.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "files/RemovalOnSignal.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

struct Ending {
    int status = 0;
    bool fileLeft = false;
};

// Forks a process that makes `path`, registers it (and takes it back when `disarm`),
// then sends itself `signal`.
Ending endBySignal(const std::string& path, int signal, bool disarm) {
    const pid_t child = ::fork();
    if (child == 0) {
        const struct rlimit noCore {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        std::ofstream(path) << "part\n";
        pxc::RemovalOnSignal removal;
        removal.arm(path);
        if (disarm) removal.disarm();
        ::kill(::getpid(), signal);
        ::_exit(0);
    }
    Ending ending;
    ::waitpid(child, &ending.status, 0);
    ending.fileLeft = fs::exists(path);
    fs::remove(path);
    return ending;
}

TEST(RemovalOnSignal, EverySignalThatEndsTheProcessRemovesTheFileFirst) {
    const pxc::testing::ScratchDir scratch;
    const fs::path dir = scratch.path;
    const int signals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXCPU, SIGXFSZ, SIGABRT};
    for (int signal : signals) {
        const Ending ending = endBySignal((dir / ".pxc-part-test").string(), signal, false);
        EXPECT_FALSE(ending.fileLeft) << strsignal(signal);
        ASSERT_TRUE(WIFSIGNALED(ending.status)) << strsignal(signal);
        EXPECT_EQ(WTERMSIG(ending.status), signal) << "the same way out: " << strsignal(signal);
    }
    const Ending kept = endBySignal((dir / "kept").string(), SIGTERM, true);
    EXPECT_TRUE(kept.fileLeft);
    EXPECT_TRUE(WIFSIGNALED(kept.status) && WTERMSIG(kept.status) == SIGTERM);
}

}  // namespace
