// The result commands of the main window on stored experiments: the button and the
// menu items open the result window of the experiment's method.
#include <sys/stat.h>
#include <wx/toplevel.h>

#include <vector>

#include "engine/clustering.h"
#include "engine/sequential_cl.h"
#include "files/RunLock.h"
#include "gui/KelvoDiagram1.h"
#include "gui/KelvoDiagram2.h"
#include "main_frame_helpers.h"

namespace {

using pxctest::ExpectFileDialog;
using pxctest::MainFrameTest;
using pxctest::ScratchDir;

using pxctest::openWindows;

template <typename T>
void closeAll() {
    for (T* w : openWindows<T>()) delete w;
}

// A stored experiment with results: the example experiment run on the example matrix.
std::string runExample(const ScratchDir& dir, const char* name, bool sequential) {
    const std::string source = std::string(PXC_SOURCE_DIR) + "/examples/";
    const std::string matrix = dir.write("m.txt", pxctest::readFile(source + "three_groups_60.txt"));
    pxc::ExperimentInput input;
    input.params = pxc::defaultParameterTexts();
    input.matrixPath = matrix;
    input.method = sequential ? pxc::Method::Sequential : pxc::Method::Superparamagnetic;
    const std::string path = dir.path + "/" + name;
    std::string error;
    EXPECT_TRUE(pxc::writeExperimentFile(path, input, error)) << error;
    pxc::NullProgressSink sink;
    const pxc::ClusteringParams params = pxc::toClusteringParams(input.params);
    const pxc::RunStatus status = sequential ? pxc::SequentalClusteringAlgorithm(params, matrix, path, sink)
                                             : pxc::ClusteringAlgorithm(params, matrix, path, sink);
    EXPECT_EQ(status, pxc::RunStatus::Completed);
    return path;
}

class ResultsTest : public MainFrameTest {
protected:
    // Opens a stored experiment of one method, then uses the "Results" button and the
    // method's menu item: each opens a window of type Opened, none of type Other.
    template <typename Opened, typename Other>
    void openResults(bool sequential, int menuItem) {
        ScratchDir dir;
        const std::string path = runExample(dir, "exp.txt", sequential);
        wxTEST_DIALOG(command(ID_OPEN_EXPERIMENT), ExpectFileDialog(path));
        click(ID_RESULTS_BUTTON);
        command(menuItem);
        EXPECT_EQ(openWindows<Opened>().size(), 2u);
        EXPECT_TRUE(openWindows<Other>().empty());
        // Only the sequential results write their report when shown.
        struct stat st {};
        EXPECT_EQ(stat((dir.path + "/exp.pdf").c_str(), &st) == 0, sequential);
        closeAll<Opened>();
    }
};

TEST_F(ResultsTest, SequentialExperimentOpensTheTreeAndWritesItsReport) {
    openResults<KelvoDia2Frame, KelvoDia1Frame>(true, ID_RESULTS_SC);
}

TEST_F(ResultsTest, SuperparamagneticExperimentOpensTheDiagram) {
    openResults<KelvoDia1Frame, KelvoDia2Frame>(false, ID_RESULTS_SPMC);
}

// A window that opened the experiment while another process ran it: the status line
// says the run is going on, Results says so too, and once the run has ended Results
// looks at the file again and shows its results.
TEST_F(ResultsTest, WindowOpenedDuringARunLooksAgainWhenAsked) {
    ScratchDir dir;
    const std::string path = runExample(dir, "exp.txt", false);
    const std::string whole = pxctest::readFile(path);
    // The run has written its first size lines so far.
    const std::size_t cut = whole.find("[Results 1]\n") + 40;
    dir.write("exp.txt", whole.substr(0, whole.find('\n', cut) + 1));
    {
        pxc::RunLock run;
        std::string error;
        ASSERT_TRUE(run.acquire(path, error)) << error;
        wxTEST_DIALOG(command(ID_OPEN_EXPERIMENT), ExpectFileDialog(path));
        EXPECT_EQ(frame->m_Message_ReadMatrix->GetLabel(), "A run of this experiment is still going on");
        wxTEST_DIALOG(click(ID_RESULTS_BUTTON), pxctest::ExpectMessage(pxc::runGoingOnProblem(path)));
        EXPECT_TRUE(openWindows<KelvoDia1Frame>().empty());
        dir.write("exp.txt", whole);
    }
    PXC_EXPECT_NO_DIALOG(click(ID_RESULTS_BUTTON));
    EXPECT_EQ(openWindows<KelvoDia1Frame>().size(), 1u);
    EXPECT_EQ(frame->m_Message_ReadMatrix->GetLabel(), "Calculations have been completed");
    EXPECT_TRUE(frame->m_resultsMenu->IsEnabled(ID_RESULTS_SPMC));
    closeAll<KelvoDia1Frame>();
}

}  // namespace
