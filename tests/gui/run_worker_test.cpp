// The hand-over between a run on its worker thread and the GUI thread: reports arrive
// on the GUI thread in the order the run made them, the end comes last and nothing
// after it, Stop reaches the run, and an exception in the run becomes its outcome.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "gui/RunWorker.h"
#include "support/no_new_threads.h"

namespace {

// Writes every call it gets into `log`, and notes calls off the GUI thread.
class Recorder : public pxc::ProgressSink {
public:
    explicit Recorder(std::vector<std::string>& log) : m_log(log) {}
    void gauge(int value) override { note("gauge " + std::to_string(value)); }
    void status(const std::string& text) override { note("status " + text); }
    void error(const std::string& text) override { note("error " + text); }
    void temperature(double, int step) override { note("T " + std::to_string(step)); }
    void treeNode(long long node, int points) override {
        note("node " + std::to_string(node) + " " + std::to_string(points));
    }
    int offThread = 0;
    std::function<void(int)> onGauge;

private:
    void note(const std::string& entry) {
        if (std::this_thread::get_id() != m_gui) ++offThread;
        m_log.push_back(entry);
        if (onGauge && entry.rfind("gauge ", 0) == 0) onGauge(std::stoi(entry.substr(6)));
    }
    std::vector<std::string>& m_log;
    std::thread::id m_gui = std::this_thread::get_id();
};

// Lets the GUI thread handle what was queued until the run has ended, then a while
// longer, so anything arriving late would be seen.
void waitForEnd(RunWorker& worker) {
    while (worker.running()) {
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(1);
    }
    for (int i = 0; i < 20; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(1);
    }
}

RunWorker::EndHandler logEnd(std::vector<std::string>& log, RunOutcome& outcome) {
    return [&log, &outcome](const RunOutcome& o) {
        log.push_back("end");
        outcome = o;
    };
}

TEST(RunWorkerTest, ReportsArriveInOrderOnTheGuiThreadAndNothingAfterTheEnd) {
    std::vector<std::string> log, expected;
    Recorder target(log);
    RunOutcome outcome;
    RunWorker worker;
    ASSERT_TRUE(worker.start(
        [](pxc::ProgressSink& s) {
            s.status("Algorithm is running...");
            for (int step = 1; step <= 2000; ++step) {
                s.gauge(step);
                s.temperature(0.01 * step, step);
            }
            s.treeNode(12, 40);
            s.error("last words");
            return pxc::RunStatus::Completed;
        },
        target, logEnd(log, outcome)));
    EXPECT_TRUE(worker.running());
    EXPECT_FALSE(worker.start([](pxc::ProgressSink&) { return pxc::RunStatus::Completed; }, target, nullptr))
        << "a second run while one goes on";
    waitForEnd(worker);

    expected.push_back("status Algorithm is running...");
    for (int step = 1; step <= 2000; ++step) {
        expected.push_back("gauge " + std::to_string(step));
        expected.push_back("T " + std::to_string(step));
    }
    expected.push_back("node 12 40");
    expected.push_back("error last words");
    expected.push_back("end");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(target.offThread, 0);
    EXPECT_EQ(outcome.status, pxc::RunStatus::Completed);
    EXPECT_FALSE(outcome.threw);
}

// The run stops only when it asks at a boundary; everything it reported before comes
// first. Stop is pressed on the GUI thread while the reports arrive.
TEST(RunWorkerTest, StopReachesTheRunAtItsNextBoundary) {
    std::vector<std::string> log;
    Recorder target(log);
    RunOutcome outcome;
    RunWorker worker;
    target.onGauge = [&](int value) {
        if (value == 5) worker.requestStop();
    };
    int reported = 0;
    worker.start(
        [&reported](pxc::ProgressSink& s) {
            while (!s.stopRequested()) s.gauge(++reported);
            return pxc::RunStatus::Stopped;
        },
        target, logEnd(log, outcome));
    waitForEnd(worker);
    ASSERT_GE(reported, 5);
    ASSERT_EQ(log.size(), static_cast<std::size_t>(reported) + 1);
    for (int i = 0; i < reported; ++i) EXPECT_EQ(log[i], "gauge " + std::to_string(i + 1));
    EXPECT_EQ(log.back(), "end");
    EXPECT_EQ(outcome.status, pxc::RunStatus::Stopped);
}

TEST(RunWorkerTest, ExceptionsInTheRunOrInShowingItsProgressEndTheRunAsFailed) {
    {
        std::vector<std::string> log;
        Recorder target(log);
        RunOutcome outcome;
        RunWorker worker;
        worker.start(
            [](pxc::ProgressSink& s) -> pxc::RunStatus {
                s.gauge(1);
                throw std::runtime_error("out of memory");
            },
            target, logEnd(log, outcome));
        waitForEnd(worker);
        EXPECT_EQ(log, (std::vector<std::string>{"gauge 1", "end"}));
        EXPECT_TRUE(outcome.threw);
        EXPECT_EQ(outcome.failure, "out of memory");
    }
    {
        // The window fails to show a report: the run is asked to stop and fails.
        std::vector<std::string> log;
        Recorder target(log);
        target.onGauge = [](int value) {
            if (value == 3) throw std::runtime_error("cannot draw");
        };
        RunOutcome outcome;
        RunWorker worker;
        worker.start(
            [](pxc::ProgressSink& s) {
                int step = 0;
                while (!s.stopRequested()) s.gauge(++step);
                return pxc::RunStatus::Stopped;
            },
            target, logEnd(log, outcome));
        waitForEnd(worker);
        EXPECT_EQ(log.back(), "end");
        EXPECT_TRUE(outcome.threw);
        EXPECT_EQ(outcome.failure, "cannot draw");
    }
}

// Closing the window during a run: finishNow stops the run, waits for it and delivers
// its reports and its end at once, without the event loop.
TEST(RunWorkerTest, FinishNowDeliversEverythingAndTheEndAtOnce) {
    std::vector<std::string> log;
    Recorder target(log);
    RunOutcome outcome;
    RunWorker worker;
    std::atomic<int> reported{0};
    worker.start(
        [&reported](pxc::ProgressSink& s) {
            while (!s.stopRequested()) s.gauge(++reported);
            return pxc::RunStatus::Stopped;
        },
        target, logEnd(log, outcome));
    while (reported < 3) std::this_thread::yield();
    worker.finishNow();
    EXPECT_FALSE(worker.running());
    ASSERT_EQ(log.size(), static_cast<std::size_t>(reported) + 1);
    EXPECT_EQ(log.front(), "gauge 1");
    EXPECT_EQ(log.back(), "end");
    EXPECT_EQ(outcome.status, pxc::RunStatus::Stopped);
    waitForEnd(worker);
    EXPECT_EQ(log.back(), "end") << "nothing after the end";
}

}  // namespace

// No thread to run on: the run fails at once with a reason, and the window goes on.
TEST(RunWorkerTest, NoThreadToBeHadEndsTheRunAsFailedWithTheReason) {
    std::vector<std::string> log;
    Recorder target(log);
    RunOutcome outcome;
    RunWorker worker;
    bool ran = false;
    const auto job = [&ran](pxc::ProgressSink&) {
        ran = true;
        return pxc::RunStatus::Completed;
    };
    {
        pxc::testing::NoNewThreads refused;
        EXPECT_TRUE(worker.start(job, target, logEnd(log, outcome)));
    }
    waitForEnd(worker);
    EXPECT_FALSE(ran);
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
    EXPECT_TRUE(outcome.threw);
    EXPECT_NE(outcome.failure.find("the system gave no thread to run it on"), std::string::npos) << outcome.failure;
    // A later Start, with threads to be had, runs.
    ASSERT_TRUE(worker.start(job, target, logEnd(log, outcome)));
    waitForEnd(worker);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(outcome.threw);
}
