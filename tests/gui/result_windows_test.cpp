// Result windows of different experiments told apart: each names its experiment's file
// in its status bar, and a second window of a kind opens offset from the first instead
// of on top of it.
#include "diagram_fixture.h"
#include "gui/KelvoDiagram2.h"
#include "gui/ResultDispatch.h"
#include "gui/ResultWindowPlace.h"
#include "files/tree_fixture.h"

namespace {

using namespace diagram_fixture;

class ResultWindows : public testing::Test {
protected:
    void TearDown() override {
        for (wxWindow* window : wxTopLevelWindows) window->Destroy();
        wxYield();
    }
    ScratchDir dir;
};

TEST(ExperimentNameText, IsTheFileNameOfThePath) {
    EXPECT_EQ(ExperimentNameText("/data/runs/spmc_four_groups.txt"), "Experiment: spmc_four_groups.txt");
    EXPECT_EQ(ExperimentNameText("exp.txt"), "Experiment: exp.txt");
}

TEST_F(ResultWindows, DiagramWindowsNameTheirExperimentAndCascade) {
    const std::string first = dir.write("first.txt", experimentText());
    const std::string second = dir.write("second.txt", experimentText());
    ShowSuperparamagneticResults(nullptr, first);
    ShowSuperparamagneticResults(nullptr, second);
    const std::vector<KelvoDia1Frame*> windows = openWindows<KelvoDia1Frame>();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0]->GetTitle(), "Clustering diagram");
    EXPECT_EQ(windows[1]->GetTitle(), "Clustering diagram");
    EXPECT_EQ(windows[0]->GetStatusBar()->GetStatusText(0), "Experiment: first.txt");
    EXPECT_EQ(windows[1]->GetStatusBar()->GetStatusText(0), "Experiment: second.txt");
    EXPECT_NE(windows[0]->GetPosition(), windows[1]->GetPosition());
}

TEST_F(ResultWindows, TreeWindowsNameTheirExperimentAndCascade) {
    const std::string first = dir.write("first.txt", std::string(tree_fixture::kHead) + tree_fixture::kThreeLevels);
    const std::string second = dir.write("second.txt", std::string(tree_fixture::kHead) + tree_fixture::kThreeLevels);
    ShowSequentialResults(nullptr, first);
    ShowSequentialResults(nullptr, second);
    const std::vector<KelvoDia2Frame*> windows = openWindows<KelvoDia2Frame>();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0]->GetTitle(), "Clustering tree");
    EXPECT_EQ(windows[0]->GetStatusBar()->GetStatusText(0), "Experiment: first.txt");
    EXPECT_EQ(windows[1]->GetStatusBar()->GetStatusText(0), "Experiment: second.txt");
    EXPECT_NE(windows[0]->GetPosition(), windows[1]->GetPosition());
}

}  // namespace
