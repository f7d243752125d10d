// A matrix file cut short by another program while a run reads it: the reading ends
// without a crash, knows the file changed, and the run writes nothing. A fault in
// memory that is no watched mapping still ends the process.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/MappedFile.h"
#include "engine/RunMatrix.h"
#include "engine/clustering.h"
#include "engine/sequential_cl.h"
#include "engine_fixtures.h"
#include "support/cut_after_mapping.h"

namespace pxc {
namespace {

using testing::CutAfterMapping;
using testing::readFile;
using testing::RecordingSink;
using testing::ScratchDir;
using testing::writeFile;

std::string matrixOf(int n) {
    std::vector<double> positions;
    for (int i = 0; i < n; ++i) positions.push_back(i * 0.37);
    return testing::matrixText(testing::lineDistances(positions));
}

TEST(CutMatrixTest, TheRunsReadingKnowsTheFileChanged) {
    ScratchDir dir;
    const std::string path = dir.file("m.txt");
    const std::string whole = matrixOf(300);
    struct Case {
        off_t keep;
        int threads;
    };
    const Case cases[] = {{0, 1}, {0, 2}, {static_cast<off_t>(whole.size() / 2), 1},
                          {static_cast<off_t>(whole.size() / 2), 2}, {static_cast<off_t>(whole.size() - 1), 2}};
    for (const Case& c : cases) {
        writeFile(path, whole);
        RunMatrixSettings settings;
        settings.threads = c.threads;
        settings.keepRows = true;
        CutAfterMapping cut(path, c.keep);
        const RunMatrix matrix = readRunMatrix(path, settings);
        EXPECT_TRUE(matrix.changed) << "kept " << c.keep << " bytes, " << c.threads << " threads";
        EXPECT_EQ(matrix.NP, 0);
    }
    writeFile(path, whole);
    EXPECT_FALSE(readRunMatrix(path, {}).changed) << "a file left alone";
}

TEST(CutMatrixTest, RunsOfACutMatrixWriteNothing) {
    ScratchDir dir;
    const std::string path = dir.file("m.txt");
    const std::string experiment = dir.file("e.txt");
    const std::string whole = matrixOf(200);
    ClusteringParams params;
    params.MCS = 20;
    for (bool sequential : {true, false}) {
        writeFile(path, whole);
        writeFile(experiment, "saved lines\n");
        RecordingSink sink;
        CutAfterMapping cut(path, static_cast<off_t>(whole.size() / 2));
        const RunStatus status = sequential ? SequentalClusteringAlgorithm(params, path, experiment, sink)
                                            : ClusteringAlgorithm(params, path, experiment, sink);
        EXPECT_EQ(status, RunStatus::MatrixChanged) << sequential;
        EXPECT_EQ(readFile(experiment), "saved lines\n");
        EXPECT_EQ(sink.errors, std::vector<std::string>{"matrix '" + path +
                                                        "': the file changed while it was read; nothing was written"});
    }
}

// Runs `touch` in a child process; how it ended.
int endingOf(void (*touch)(const std::string&), const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        touch(path);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(CutMatrixTest, OtherFaultsStillEndTheProcess) {
    ScratchDir dir;
    const std::string path = dir.file("m.txt");
    writeFile(path, matrixOf(300));
    // A watched file is open (so the handler is in place); another mapping, not
    // watched, is cut short and read.
    const int status = endingOf(
        [](const std::string& file) {
            MappedFile watched;
            std::string error;
            watched.open(file, error);
            const long page = ::sysconf(_SC_PAGESIZE);
            const int fd = ::open(file.c_str(), O_RDONLY);
            auto* bytes = static_cast<volatile const char*>(::mmap(nullptr, 4 * page, PROT_READ, MAP_PRIVATE, fd, 0));
            ::ftruncate(::open(file.c_str(), O_RDWR), 0);
            (void)bytes[2 * page];
        },
        path);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sanitizer's handler, which was there first, reports the fault and exits.
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
#else
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGBUS);
#endif
}

}  // namespace
}  // namespace pxc
