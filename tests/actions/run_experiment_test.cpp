// The run action: both methods with the same status texts from an experiment file and
// from the desktop's request, the lock held from prepare to finish, a stop or an
// exception leaving the 16 input lines, and refusals that change nothing.
#include "actions/RunExperiment.h"

#include <stdexcept>

#include "engine/engine_fixtures.h"
#include "support/saved_experiment.h"

namespace pxc {
namespace {

using testing::readFile;
using testing::RecordingSink;
using testing::ScratchDir;
using testing::writeFile;

const char* const kRunning = "Algorithm is running...";
const char* const kCompleted = "Calculations have been completed";

std::string experiment(bool sequential) {
    testing::SavedExperiment saved;
    saved.MCS = "30";
    if (sequential) saved.sequential();
    return saved.text();
}

std::string exampleMatrix() { return readFile(std::string(PXC_SOURCE_DIR) + "/examples/three_groups_60.txt"); }

// Asks to stop once it has seen `stopAfter` gauge moves; throws at gauge `throwAt`.
class StoppingSink : public RecordingSink {
public:
    int stopAfter = -1;
    int throwAt = -1;
    void gauge(int value) override {
        RecordingSink::gauge(value);
        if (static_cast<int>(gauges.size()) == throwAt) throw std::runtime_error("the window went away");
    }
    bool stopRequested() const override { return stopAfter >= 0 && static_cast<int>(gauges.size()) >= stopAfter; }
};

struct Fixture {
    ScratchDir dir;
    std::string path = dir.file("e.txt");
    explicit Fixture(bool sequential) {
        writeFile(dir.file("m.txt"), exampleMatrix());
        writeFile(path, experiment(sequential));
    }
    RunRequest request(bool sequential) const {
        RunRequest r;
        r.params.MCS = 30;
        r.matrixPath = dir.file("m.txt");
        r.experimentPath = path;
        r.sequential = sequential;
        return r;
    }
};

// pxc run and the desktop get the same records and the same status texts; only the
// desktop's run reads the matrix itself and says so first.
TEST(RunExperiment, BothFrontEndsRunBothMethodsWithTheSameStatuses) {
    for (const bool sequential : {false, true}) {
        SCOPED_TRACE(sequential ? "sequential" : "superparamagnetic");
        Fixture fromFile(sequential);
        RecordingSink fileSink;
        const RunOutcome fileRun = runExperiment({fromFile.path, false}, fileSink);
        EXPECT_EQ(fileRun.end, RunEnd::Completed) << fileRun.refusal;
        EXPECT_EQ(fileSink.statuses, (std::vector<std::string>{kRunning, kCompleted}));
        EXPECT_TRUE(fileRun.messages.empty());

        Fixture fromWindow(sequential);
        ExperimentRun run;
        ASSERT_TRUE(run.prepare(fromWindow.request(sequential))) << run.refused().refusal;
        RecordingSink windowSink;
        const RunOutcome windowRun = run.finish(run.execute(windowSink));
        EXPECT_EQ(windowRun.end, RunEnd::Completed);
        std::vector<std::string> expected = {kRunning, kCompleted};
        if (!sequential) expected.insert(expected.begin(), "Computing the neighborhood matrix...");
        EXPECT_EQ(windowSink.statuses, expected);
        EXPECT_EQ(readFile(fromWindow.path), readFile(fromFile.path));
        EXPECT_GT(readFile(fromFile.path).size(), experiment(sequential).size());
    }
}

// A stop or an exception part-way: the partial records are cut off.
TEST(RunExperiment, StopOrExceptionLeavesTheInputLines) {
    struct Case {
        bool sequential;
        int stopAfter;
        int throwAt;
        RunEnd end;
    };
    const Case cases[] = {
        {false, 3, -1, RunEnd::Stopped},
        {true, 3, -1, RunEnd::Stopped},
        {false, -1, 3, RunEnd::Failed},
        {true, -1, 3, RunEnd::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sequential) + " " + std::to_string(c.stopAfter) + " " + std::to_string(c.throwAt));
        Fixture f(c.sequential);
        StoppingSink sink;
        sink.stopAfter = c.stopAfter;
        sink.throwAt = c.throwAt;
        const RunOutcome outcome = runExperiment({f.path, false}, sink);
        EXPECT_EQ(outcome.end, c.end);
        EXPECT_TRUE(outcome.partial);
        EXPECT_TRUE(outcome.restored) << outcome.restoreError;
        EXPECT_EQ(outcome.threw, c.throwAt >= 0);
        if (outcome.threw) {
            EXPECT_EQ(outcome.failure, "the window went away");
        }
        EXPECT_EQ(readFile(f.path), experiment(c.sequential));
    }
}

// The lock is held from prepare to finish: a second run of the experiment is refused
// meanwhile and goes ahead afterwards; a refused run holds no lock.
TEST(RunExperiment, LockIsHeldFromPrepareToFinish) {
    Fixture f(false);
    ExperimentRun first;
    ASSERT_TRUE(first.prepare(f.request(false)));
    ExperimentRun second;
    RecordingSink sink;
    EXPECT_FALSE(second.prepare({f.path, false}, sink));
    EXPECT_EQ(second.refused().end, RunEnd::Refused);
    EXPECT_NE(second.refused().refusal.find("is being run by another process"), std::string::npos)
        << second.refused().refusal;
    first.finish(RunStatus::Completed);
    EXPECT_TRUE(second.prepare({f.path, false}, sink)) << second.refused().refusal;
    second.finish(RunStatus::Completed);
    EXPECT_EQ(readFile(f.path), experiment(false));
}

// Refusals name the file and line, change nothing and release the lock; a matrix of
// too many points gets the engine's message through the sink.
TEST(RunExperiment, RefusalsChangeNothing) {
    std::string tooMany;
    for (int i = 0; i < 5001; ++i) tooMany += "1\n";
    struct Case {
        const char* what;
        std::string experiment;
        std::string matrix;
        std::string refusal;  // part of it; "" for the engine's message
        RunStatus status;
    };
    const Case cases[] = {
        {"results kept", experiment(false) + "0.1 20\n", exampleMatrix(), "already holds results after line 16",
         RunStatus::Completed},
        {"header", experiment(false).replace(experiment(false).find("[Results 1]"), 11, "[Results]"),
         exampleMatrix(), "line 16: expected the results header '[Results 1]'", RunStatus::Completed},
        {"control bytes escaped", experiment(false).replace(experiment(false).find("\n30\n"), 4, "\n3\x1b\n"),
         exampleMatrix(), "(line 6: '3\\x1B')", RunStatus::Completed},
        {"too many points", experiment(true), tooMany, "", RunStatus::TooManyPoints},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        writeFile(dir.file("m.txt"), c.matrix);
        const std::string path = dir.file("e.txt");
        writeFile(path, c.experiment);
        RecordingSink sink;
        const RunOutcome outcome = runExperiment({path, false}, sink);
        EXPECT_EQ(outcome.end, RunEnd::Refused);
        EXPECT_EQ(outcome.status, c.status);
        if (c.refusal.empty()) {
            EXPECT_EQ(outcome.refusal, "");
            ASSERT_EQ(sink.errors.size(), 1u);
            EXPECT_EQ(outcome.messages, sink.errors);
            EXPECT_NE(sink.errors[0].find("NP = 5001"), std::string::npos);
        } else {
            EXPECT_NE(outcome.refusal.find(c.refusal), std::string::npos) << outcome.refusal;
            EXPECT_EQ(outcome.refusal.find('\x1b'), std::string::npos);
        }
        EXPECT_TRUE(sink.statuses.empty());
        EXPECT_EQ(readFile(path), c.experiment);
        ExperimentRun next;
        EXPECT_TRUE(next.prepare(RunRequest{ClusteringParams{}, dir.file("m.txt"), path, false}));
        next.finish(RunStatus::Completed);
    }
}

}  // namespace
}  // namespace pxc
