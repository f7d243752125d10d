// A stop asked through the progress sink: both runs end at the next temperature or
// tree node with RunStatus::Stopped, and what they wrote so far is the beginning of
// what the complete run writes.
#include <fstream>
#include <sstream>

#include "engine/clustering.h"
#include "engine/sequential_cl.h"
#include "engine_fixtures.h"
#include "support/saved_experiment.h"

namespace pxc {
namespace {

using testing::readFile;
using testing::ScratchDir;
using testing::writeFile;

std::string exampleMatrix() {
    return readFile(std::string(PXC_SOURCE_DIR) + "/examples/three_groups_60.txt");
}

// Asks to stop once it has seen `stopAfter` gauge moves; counts the questions.
class StoppingSink : public NullProgressSink {
public:
    // A negative `stopAfter` gives a sink that lets the run go to its end, since stopRequested()
    // then answers false whatever the gauge count.
    explicit StoppingSink(int stopAfter) : m_stopAfter(stopAfter) {}
    void gauge(int) override { ++gauges; }
    bool stopRequested() const override {
        ++asked;
        // With `stopAfter` 2 the answer is false at 0 and 1 gauge moves and true from the second
        // on. It stays true, because `gauges` only grows.
        return m_stopAfter >= 0 && gauges >= m_stopAfter;
    }
    int gauges = 0;
    mutable int asked = 0;

private:
    int m_stopAfter;
};

struct StopCase {
    bool sequential;
    int stopAfter;
};

TEST(RunStopTest, StoppedRunWroteABeginningOfTheCompleteRecords) {
    const StopCase cases[] = {{false, 1}, {false, 5}, {true, 2}, {true, 8}};
    for (const StopCase& c : cases) {
        SCOPED_TRACE(std::string(c.sequential ? "sequential" : "superparamagnetic") + " after " +
                     std::to_string(c.stopAfter));
        ScratchDir dir;
        const std::string matrix = dir.file("m.txt");
        writeFile(matrix, exampleMatrix());
        testing::SavedExperiment saved;
        // The saved header and `params.MCS` below state the same number separately; change both
        // together.
        saved.MCS = "50";
        if (c.sequential) saved.sequential();
        const std::string header = saved.text();
        // The experiment file is written anew with the bare header before each run, so the second
        // run does not add to the records of the first and both texts start alike.
        const auto run = [&](StoppingSink& sink) {
            const std::string experiment = dir.file("e.txt");
            writeFile(experiment, header);
            ClusteringParams params;
            params.MCS = 50;
            const RunStatus status = c.sequential ? SequentalClusteringAlgorithm(params, matrix, experiment, sink)
                                                  : ClusteringAlgorithm(params, matrix, experiment, sink);
            return std::make_pair(status, readFile(experiment));
        };
        StoppingSink never(-1);
        const auto [completeStatus, complete] = run(never);
        ASSERT_EQ(completeStatus, RunStatus::Completed);
        // Without this guard a complete run of `stopAfter` moves or fewer would leave nothing to
        // cut off, and the checks below would fail for the wrong reason.
        ASSERT_GT(never.gauges, c.stopAfter) << "the complete run must be longer than the stop";

        StoppingSink stopping(c.stopAfter);
        const auto [status, partial] = run(stopping);
        EXPECT_EQ(status, RunStatus::Stopped);
        EXPECT_EQ(stopping.gauges, c.stopAfter) << "no temperature begun after the stop";
        // Strictly shorter, because a run that ignored the stop and wrote everything would also
        // pass the prefix check below.
        EXPECT_LT(partial.size(), complete.size());
        EXPECT_EQ(complete.substr(0, partial.size()), partial);
        // The search covers the whole file, header included, so this heading may not stand in the
        // saved header either.
        EXPECT_EQ(partial.find("[Results 2]"), std::string::npos);
    }
}

}  // namespace
}  // namespace pxc
