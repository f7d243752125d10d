// Result windows of different experiments told apart: each names its experiment's file
// in its status bar and on its plot's printout, and a second window of a kind opens
// offset from the first instead of on top of it.
#include "diagram_fixture.h"
#include "gui/ClusterGraphWindow.h"
#include "gui/DiagramSuggestion.h"
#include "gui/KelvoDiagram2.h"
#include "gui/MapLayers.h"
#include "gui/MapOfPoints.h"
#include "gui/MapWindow.h"
#include "gui/ResultDispatch.h"
#include "gui/ResultWindowPlace.h"
#include "files/tree_fixture.h"
#include "plot/mathplot.h"
#include "plot/mpPrintout.h"
#include "support/saved_experiment.h"

namespace {

using namespace diagram_fixture;

// Needs no main window: the tests open result windows with no parent, so nothing but TearDown
// closes them.
class ResultWindows : public testing::Test {
protected:
    void TearDown() override {
        // Destroying a top-level window only schedules its deletion, so the list can be walked
        // meanwhile. The yield then lets the deletions happen, because a window left over would
        // upset the next test's count of open windows.
        for (wxWindow* window : wxTopLevelWindows) window->Destroy();
        wxYield();
    }
    ScratchDir dir;
};

// An experiment of four points whose matrix lies beside it.
std::string experimentWithMatrix(ScratchDir& dir, const std::string& name) {
    // The matrix holds two pairs, points 1 and 2 and points 3 and 4, at distance 1 within a pair
    // and 5 between them. A minimal size of 2 lets each pair count as a cluster.
    pxc::testing::SavedExperiment saved;
    saved.mins = "2";
    // The whole name is kept in front of the suffix, so first.txt gets first.txt_matrix.txt and
    // two experiments in one directory do not share a matrix.
    saved.matrix = dir.write(name + "_matrix.txt", "0 1 5 5\n1 0 5 5\n5 5 0 1\n5 5 1 0\n");
    saved.records = kRecords;
    return dir.write(name, saved.text());
}

// Each field of a status bar shows its text whole.
void expectFieldsWhole(wxFrame* window) {
    wxStatusBar* bar = window->GetStatusBar();
    // ASSERT leaves only this helper, not the test that called it, but it keeps the loop below
    // from using a null pointer.
    ASSERT_NE(bar, nullptr);
    for (int field = 0; field < bar->GetFieldsCount(); ++field) {
        wxRect rect;
        ASSERT_TRUE(bar->GetFieldRect(field, rect));
        // The width must be greater than the text and not just equal to it, so a field that fits
        // to the pixel fails too.
        EXPECT_GT(rect.width, bar->GetTextExtent(bar->GetStatusText(field)).x) << bar->GetStatusText(field);
    }
}

// The caption below the plot on the printout the window's Print Preview shows.
wxString previewCaption(wxFrame* window, int previewCommand) {
    // The printout is reached through the preview frame: its control bar knows the print preview,
    // which holds the printout. If any link is absent, the placeholder text is returned and shows
    // in the caller's failed comparison.
    sendMenu(window, previewCommand);
    wxString caption = "(no preview)";
    for (wxWindow* other : wxTopLevelWindows)
        if (auto* preview = dynamic_cast<wxPreviewFrame*>(other)) {
            for (wxWindow* child : preview->GetChildren())
                if (auto* controls = dynamic_cast<wxPreviewControlBar*>(child))
                    if (auto* printout = dynamic_cast<mpPrintout*>(controls->GetPrintPreview()->GetPrintout()))
                        caption = printout->Caption();
            // The caption has been copied by now. Closing the frame gives up the preview and its
            // printout, so neither may be used afterwards.
            preview->Close(true);
        }
    wxYield();
    return caption;
}

// The directory is dropped, and a name without one is taken whole.
TEST(ExperimentNameText, IsTheFileNameOfThePath) {
    EXPECT_EQ(ExperimentNameText("/data/runs/spmc_four_groups.txt"), "Experiment: spmc_four_groups.txt");
    EXPECT_EQ(ExperimentNameText("exp.txt"), "Experiment: exp.txt");
}

TEST_F(ResultWindows, DiagramWindowsNameTheirExperimentAndCascade) {
    const std::string first = dir.write("first.txt", experimentText());
    const std::string second = dir.write("second.txt", experimentText());
    // Both files hold the same records, so the windows can differ only by the name of their
    // experiment and their place.
    ShowSuperparamagneticResults(nullptr, first);
    ShowSuperparamagneticResults(nullptr, second);
    const std::vector<KelvoDia1Frame*> windows = openWindows<KelvoDia1Frame>();
    ASSERT_EQ(windows.size(), 2u);
    // The titles are equal on purpose in this check: the status bar, not the title, tells the
    // windows apart.
    EXPECT_EQ(windows[0]->GetTitle(), "Clustering diagram");
    EXPECT_EQ(windows[1]->GetTitle(), "Clustering diagram");
    EXPECT_EQ(windows[0]->GetStatusBar()->GetStatusText(0), "Experiment: first.txt");
    EXPECT_EQ(windows[1]->GetStatusBar()->GetStatusText(0), "Experiment: second.txt");
    EXPECT_NE(windows[0]->GetPosition(), windows[1]->GetPosition());
}

TEST_F(ResultWindows, TreeWindowsNameTheirExperimentAndCascade) {
    // The two trees are identical as well, and the file name is the only thing that differs
    // between them.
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

TEST_F(ResultWindows, DiagramPrintoutNamesItsExperiment) {
    ShowSuperparamagneticResults(nullptr, dir.write("first.txt", experimentText()));
    const std::vector<KelvoDia1Frame*> windows = openWindows<KelvoDia1Frame>();
    ASSERT_EQ(windows.size(), 1u);
    // The caption is read from the printout behind the preview, so this covers what is printed and
    // not just what the window shows.
    EXPECT_EQ(previewCaption(windows[0], KelvoDia1Frame::ID_PRINT_PREVIEW), "Experiment: first.txt");
}

TEST_F(ResultWindows, MapWindowsNameTheirExperimentAndCascade) {
    KelvoMapFrame* first = OpenMapOfPoints(experimentWithMatrix(dir, "first.txt"), 4);
    KelvoMapFrame* second = OpenMapOfPoints(experimentWithMatrix(dir, "second.txt"), 4);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Lets pending size and layout events run before the positions and the widths of the status
    // fields are read.
    wxYield();
    EXPECT_EQ(first->GetTitle(), "Map of the points");
    EXPECT_EQ(first->GetStatusBar()->GetStatusText(0), "Experiment: first.txt");
    EXPECT_EQ(second->GetStatusBar()->GetStatusText(0), "Experiment: second.txt");
    EXPECT_NE(first->GetPosition(), second->GetPosition());
    expectFieldsWhole(first);
    // The point under the mouse takes the field; away from the points the name is back.
    mpWindow* plot = first->plotWindow();
    wxMouseEvent motion(wxEVT_MOTION);
    // The layer gives the point in plot coordinates and the event needs pixels, so x2p and y2p
    // convert it with the plot's present scale. The event goes straight to the plot, so the real
    // mouse plays no part. Index 0 is shown to the user as Point 1.
    motion.SetPosition({plot->x2p(first->pointsLayer()->X(0)), plot->y2p(first->pointsLayer()->Y(0))});
    plot->ProcessWindowEvent(motion);
    EXPECT_TRUE(first->GetStatusBar()->GetStatusText(0).StartsWith("Point 1, ")) << first->GetStatusBar()->GetStatusText(0);
    // The top left corner of the plot stands for a place with no point near it.
    motion.SetPosition({0, 0});
    plot->ProcessWindowEvent(motion);
    EXPECT_EQ(first->GetStatusBar()->GetStatusText(0), "Experiment: first.txt");
    EXPECT_EQ(previewCaption(first, KelvoMapFrame::ID_PRINT_PREVIEW), "Experiment: first.txt");
}

TEST_F(ResultWindows, ClustersAcrossTemperaturesNameTheirExperimentAndCascade) {
    ShowSuperparamagneticResults(nullptr, dir.write("first.txt", experimentText()));
    ShowSuperparamagneticResults(nullptr, dir.write("second.txt", experimentText()));
    const std::vector<KelvoDia1Frame*> diagrams = openWindows<KelvoDia1Frame>();
    ASSERT_EQ(diagrams.size(), 2u);
    // Each graph is opened from its own diagram, from which it must take the experiment's name.
    // Opening both from one diagram would not show a mix-up.
    ClusterGraphFrame* first = diagrams[0]->suggestionViews()->ShowClustersAcrossTemperatures();
    ClusterGraphFrame* second = diagrams[1]->suggestionViews()->ShowClustersAcrossTemperatures();
    wxYield();
    EXPECT_EQ(first->GetTitle(), "Clusters across temperatures");
    EXPECT_EQ(first->GetStatusBar()->GetStatusText(0), "Experiment: first.txt");
    EXPECT_EQ(second->GetStatusBar()->GetStatusText(0), "Experiment: second.txt");
    // The second field holds the key to the picture, so the check of whole fields below covers the
    // name and the key together.
    EXPECT_EQ(first->GetStatusBar()->GetStatusText(1), kClusterGraphKey);
    EXPECT_NE(first->GetPosition(), second->GetPosition());
    expectFieldsWhole(first);
}

}  // namespace
