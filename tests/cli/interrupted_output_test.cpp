// `pxc distances` ended part-way, by a signal or a limit: the matrix it was replacing
// stays as it was and no temporary file is left beside it. And where the system gives
// it no thread, it writes the same matrix on one.
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "cli/cli_fixtures.h"

namespace pxc::testing {
namespace {

const char kOld[] = "old matrix, kept\n";

// A table whose matrix takes a while to write (about 70 MB).
std::string largeTable() {
    std::string text;
    unsigned state = 7;
    for (int i = 0; i < 2000; ++i) {
        for (int f = 0; f < 8; ++f) {
            state = state * 1103515245u + 12345u;
            text += (f ? "," : "") + std::to_string((state >> 8) % 100000) + "." + std::to_string(state % 97);
        }
        text += "\n";
    }
    return text;
}

// Entries of the folder whose names start with ".pxc-part".
std::vector<std::string> partFiles(const std::string& folder) {
    std::vector<std::string> found;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (std::string(e->d_name).rfind(".pxc-part", 0) == 0) found.push_back(e->d_name);
        ::closedir(d);
    }
    return found;
}

// True once process `pid` holds a file open for writing in `folder` other than the
// ones named: its temporary file, named or not.
bool writesIn(pid_t pid, const std::string& folder) {
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    DIR* d = ::opendir(fds.c_str());
    if (!d) return false;
    bool found = false;
    while (const dirent* e = ::readdir(d)) {
        char target[4096];
        const ssize_t n = ::readlink((fds + "/" + e->d_name).c_str(), target, sizeof target - 1);
        if (n <= 0) continue;
        const std::string link(target, static_cast<std::size_t>(n));
        if (link.rfind(folder + "/", 0) == 0 && link.find("/t.csv") == std::string::npos &&
            link.find("/m.txt") == std::string::npos && link.find("/.out") == std::string::npos)
            found = true;
    }
    ::closedir(d);
    return found;
}

struct Limits {
    rlim_t fileSize = RLIM_INFINITY;
    rlim_t stack = 0;  // 0: as inherited
};

// Starts `pxc distances t.csv -o m.txt --force` in the folder.
pid_t startDistances(const CliScratch& dir, const Limits& limits) {
    const pid_t child = ::fork();
    if (child == 0) {
        const struct rlimit noCore {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const struct rlimit size {limits.fileSize, limits.fileSize};
        ::setrlimit(RLIMIT_FSIZE, &size);
        if (limits.stack) {
            const struct rlimit stack {limits.stack, limits.stack};
            ::setrlimit(RLIMIT_STACK, &stack);
        }
        if (::chdir(dir.file("").c_str()) != 0) ::_exit(120);
        ::freopen(".out", "w", stdout);
        ::freopen(".out", "w", stderr);
        ::execl(PXC_BIN_DIR "/pxc", "pxc", "distances", "t.csv", "-o", "m.txt", "--force", static_cast<char*>(nullptr));
        ::_exit(121);
    }
    return child;
}

TEST(InterruptedOutput, ASignalLeavesTheOldMatrixAndNoTemporaryFile) {
    const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGKILL};
    CliScratch dir;
    dir.write("t.csv", largeTable());
    const std::string folder = dir.file("");
    for (int signal : signals) {
        dir.write("m.txt", kOld);
        const pid_t child = startDistances(dir, {});
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!writesIn(child, folder.substr(0, folder.size() - 1)) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        ::kill(child, signal);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(signal) << ": the matrix was written before the signal came";
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(dir.read("m.txt"), kOld) << strsignal(signal);
        EXPECT_TRUE(partFiles(folder).empty()) << strsignal(signal) << " left " << partFiles(folder).front();
    }
}

TEST(InterruptedOutput, AFileSizeLimitLeavesTheOldMatrixAndNoTemporaryFile) {
    CliScratch dir;
    dir.write("t.csv", largeTable());
    dir.write("m.txt", kOld);
    Limits limits;
    limits.fileSize = 1 << 20;
    int status = 0;
    ::waitpid(startDistances(dir, limits), &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(dir.read("m.txt"), kOld);
    EXPECT_TRUE(partFiles(dir.file("")).empty());
}

TEST(InterruptedOutput, NoThreadToBeHadGivesTheSameMatrix) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer cannot start a program under such a stack limit";
#endif
    CliScratch dir;
    std::string table;
    for (int i = 0; i < 300; ++i) table += std::to_string(i % 17) + "," + std::to_string(i * 7 % 23) + "\n";
    dir.write("t.csv", table);
    int status = 0;
    ::waitpid(startDistances(dir, {}), &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << dir.read(".out");
    const std::string everyCore = dir.read("m.txt");
    dir.write("m.txt", kOld);
    // A thread's stack is as large as the stack limit: beyond the address space,
    // no thread can be started.
    Limits limits;
    limits.stack = rlim_t(1) << 50;
    ::waitpid(startDistances(dir, limits), &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by " << strsignal(WTERMSIG(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << dir.read(".out");
    EXPECT_TRUE(dir.read("m.txt") == everyCore) << "the matrix differs from the one written on every core";
    EXPECT_TRUE(partFiles(dir.file("")).empty());
}

}  // namespace
}  // namespace pxc::testing
