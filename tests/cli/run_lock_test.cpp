// One run per experiment at a time: while `pxc run` runs an experiment, a second run
// is refused at once and the readers say the run is still going on; a lock left by
// an ended process is taken over, another host's lock is reported with its host; a
// run whose file another program changes fails and leaves that file alone.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "cli_fixtures.h"
#include "support/saved_experiment.h"

namespace pxc {
namespace {

using testing::CliScratch;

const std::string kSaved = [] {
    testing::SavedExperiment saved;
    saved.MCS = "300";
    return saved.text();
}();

std::string thisHost() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A `pxc run` of the scratch folder's e.txt, halted (SIGSTOP) once its file holds
// records: the test acts while the run holds its lock, then lets it go on.
class HaltedRun {
public:
    explicit HaltedRun(const CliScratch& dir) {
        int err[2];
        if (::pipe(err) != 0) return;
        const std::string path = dir.file("e.txt");
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(err[1], 2);
            ::close(err[0]);
            ::close(err[1]);
            if (::chdir(dir.file("").c_str()) != 0) ::_exit(126);
            ::execl(PXC_BIN_DIR "/pxc", "pxc", "run", "e.txt", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(err[1]);
        m_progress = ::fdopen(err[0], "r");
        char line[4096];
        while (std::fgets(line, sizeof line, m_progress)) {
            m_seen += line;
            if (contains(line, "(step 2)")) {
                ::kill(m_pid, SIGSTOP);
                m_halted = true;
                break;
            }
        }
    }
    ~HaltedRun() {
        if (m_pid > 0 && !m_finished) {
            ::kill(m_pid, SIGKILL);
            ::kill(m_pid, SIGCONT);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_progress) std::fclose(m_progress);
    }

    bool halted() const { return m_halted; }
    long pid() const { return m_pid; }
    // Lets the run go on to its end; its exit status (-1: no normal exit).
    int finish() {
        ::kill(m_pid, SIGCONT);
        char line[4096];
        while (std::fgets(line, sizeof line, m_progress)) m_seen += line;
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_finished = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& progress() const { return m_seen; }

private:
    pid_t m_pid = -1;
    FILE* m_progress = nullptr;
    std::string m_seen;
    bool m_halted = false;
    bool m_finished = false;
};

TEST(PxcRunLock, SecondRunIsRefusedAndReadersSayTheRunGoesOn) {
    CliScratch dir;
    dir.write("m.txt", testing::exampleFile("four_groups_300.txt"));
    dir.write("e.txt", kSaved);
    HaltedRun first(dir);
    ASSERT_TRUE(first.halted()) << first.progress();
    const std::string holder = "(pid " + std::to_string(first.pid()) + " on " + thisHost() + ")";

    for (const char* args : {"run e.txt -q", "run e.txt --again -q"}) {
        const testing::CommandResult second = dir.pxc(args);
        EXPECT_EQ(second.status, 1) << args;
        EXPECT_EQ(second.err, "pxc run: e.txt is being run by another process " + holder + "\n") << args;
    }
    for (const char* args : {"evaluate e.txt", "suggest e.txt", "labels e.txt 0.050000"}) {
        const testing::CommandResult reader = dir.pxc(args);
        EXPECT_EQ(reader.status, 1) << args;
        EXPECT_TRUE(contains(reader.err, "e.txt: a run is still going on " + holder)) << args << ": " << reader.err;
        EXPECT_FALSE(contains(reader.err, "incomplete")) << args << ": " << reader.err;
    }

    EXPECT_EQ(first.finish(), 0) << first.progress();
    const std::string records = dir.read("e.txt");
    EXPECT_EQ(countOf(records, "[Results 2]\n"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("e.txt.lock")));
    EXPECT_EQ(dir.pxc("evaluate e.txt").status, 0);
}

TEST(PxcRunLock, LockOfAnEndedProcessIsTakenOverAndAnotherHostsIsNot) {
    CliScratch dir;
    dir.write("m.txt", testing::exampleFile("four_groups_300.txt"));
    testing::SavedExperiment input;
    input.MCS = "20";
    dir.write("e.txt", input.text());
    const std::string saved = dir.read("e.txt");

    dir.write("e.txt.lock", "4242 build-server-7\n");
    const testing::CommandResult foreign = dir.pxc("run e.txt -q");
    EXPECT_EQ(foreign.status, 1);
    EXPECT_EQ(foreign.err, "pxc run: e.txt is being run by another process (pid 4242 on build-server-7)\n");
    EXPECT_EQ(dir.read("e.txt"), saved);
    EXPECT_EQ(dir.read("e.txt.lock"), "4242 build-server-7\n");

    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    dir.write("e.txt.lock", std::to_string(ended) + " " + thisHost() + "\n");
    const testing::CommandResult run = dir.pxc("run e.txt -q");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("e.txt.lock")));
    EXPECT_EQ(dir.pxc("evaluate e.txt").status, 0);
}

// Another program appends to the file, or replaces it, while the run is halted: the
// run fails when it writes next and leaves the file as the other program made it.
TEST(PxcRunLock, FileChangedDuringTheRunIsAFailureAndIsLeftAlone) {
    const struct {
        const char* name;
        const char* change;  // shell command run in the scratch folder
    } cases[] = {
        {"appended", "printf 'a note\\n' >> e.txt"},
        {"replaced", "cp e.txt other.txt && printf 'a note\\n' >> other.txt && mv other.txt e.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CliScratch dir;
        dir.write("m.txt", testing::exampleFile("four_groups_300.txt"));
        dir.write("e.txt", kSaved);
        HaltedRun run(dir);
        ASSERT_TRUE(run.halted()) << run.progress();
        ASSERT_EQ(std::system(("cd '" + dir.file("") + "' && " + c.change).c_str()), 0);
        const std::string changed = dir.read("e.txt");
        EXPECT_EQ(run.finish(), 1) << run.progress();
        EXPECT_TRUE(contains(run.progress(), "The experiment file e.txt was changed by another program during the "
                                             "run; the run failed and the file is left as it is."))
            << run.progress();
        EXPECT_FALSE(contains(run.progress(), "results appended")) << run.progress();
        EXPECT_EQ(dir.read("e.txt"), changed);
        EXPECT_FALSE(std::filesystem::exists(dir.file("e.txt.lock")));
    }
}

}  // namespace
}  // namespace pxc
