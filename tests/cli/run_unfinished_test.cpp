// pxc run that does not complete: stopped by SIGINT or SIGTERM, or a write that fails
// part-way. Each time the experiment file is put back to its 16 input lines.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "cli_fixtures.h"
#include "support/saved_experiment.h"

namespace pxc {
namespace {

using testing::CliScratch;

std::string experiment(const std::string& method, const std::string& MCS) {
    testing::SavedExperiment saved;
    saved.MCS = MCS;
    saved.method = method;
    return saved.text();
}

long long fileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

struct InterruptCase {
    const char* method;
    int signal;
    int exitStatus;
    const char* name;
    const char* trigger;  // the progress line after which the file holds records
};

// The signal comes once the file holds records (the second temperature, or the first
// tree node below the root, has begun); the run then stops at one of the next.
TEST(PxcRunInterruptTest, SignalStopsTheRunAndCleansTheFile) {
    const InterruptCase cases[] = {
        {"Superparamagnetic Clustering", SIGINT, 130, "SIGINT", "(step 2)"},
        {"Sequential Clustering", SIGINT, 130, "SIGINT", "node 1:"},
        {"Superparamagnetic Clustering", SIGTERM, 143, "SIGTERM", "(step 2)"},
    };
    for (const InterruptCase& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.name);
        CliScratch dir;
        dir.write("m.txt", testing::exampleFile("four_groups_300.txt"));
        const std::string saved = experiment(c.method, "300");
        dir.write("e.txt", saved);
        const std::string path = dir.file("e.txt");

        int err[2];
        ASSERT_EQ(::pipe(err), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::dup2(err[1], 2);
            ::close(err[0]);
            ::close(err[1]);
            ::execl(PXC_BIN_DIR "/pxc", "pxc", "run", path.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(err[1]);
        FILE* progress = ::fdopen(err[0], "r");
        std::string seen;
        char line[4096];
        bool signalled = false;
        while (std::fgets(line, sizeof line, progress)) {
            seen += line;
            if (!signalled && std::string(line).find(c.trigger) != std::string::npos) {
                EXPECT_GT(fileSize(path), static_cast<long long>(saved.size())) << "no records yet";
                ::kill(child, c.signal);
                signalled = true;
            }
        }
        std::fclose(progress);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(signalled) << seen;
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), c.exitStatus) << seen;
        EXPECT_NE(seen.find(std::string("pxc run: stopped by ") + c.name + "; " + path +
                            " is back to its 16 input lines\n"),
                  std::string::npos)
            << seen;
        EXPECT_EQ(dir.read("e.txt"), saved);
    }
}

// A file-size limit lets the input lines through but not the records: the write
// fails part-way, the run says so and leaves the input lines only.
TEST(PxcRunInterruptTest, WriteFailurePartWayLeavesTheInputLines) {
    for (const char* method : {"Superparamagnetic Clustering", "Sequential Clustering"}) {
        SCOPED_TRACE(method);
        CliScratch dir;
        // 300 points: even the sequential records exceed the limit (one block).
        dir.write("m.txt", testing::exampleFile("four_groups_300.txt"));
        const std::string saved = experiment(method, "30");
        ASSERT_LT(saved.size(), 512u);
        dir.write("e.txt", saved);
        // An ignored SIGXFSZ stays ignored in pxc, so the write returns an error.
        const std::string command = "cd '" + dir.file("") + "' && trap '' XFSZ && ulimit -f 1 && '" PXC_BIN_DIR
                                    "/pxc' run -q e.txt 2>'" + dir.file("err.txt") + "'";
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 1);
        const std::string err = dir.read("err.txt");
        EXPECT_NE(err.find("Writing the results to the experiment file e.txt failed."), std::string::npos) << err;
        EXPECT_NE(err.find("pxc run: the run failed; e.txt is back to its 16 input lines"), std::string::npos)
            << err;
        EXPECT_EQ(dir.read("e.txt"), saved);
    }
}

}  // namespace
}  // namespace pxc
