// The diagram window's help for choosing a temperature: the suggested temperature
// preselected, marked and explained, and the logarithmic cluster-size axis.
#include <cmath>
#include <cstring>

#include <wx/dcmemory.h>
#include <wx/listbox.h>

#include "files/suggestion_fixture.h"
#include "gui/ClusterGraphWindow.h"
#include "gui/DiagramLogLayer.h"
#include "gui/DiagramSuggestion.h"
#include "gui/KelvoDataSet.h"
#include "gui/diagram_fixture.h"
#include "plot/mathplot.h"
#include "plot/mpMarker.h"

namespace {

using namespace diagram_fixture;
using pxc::testing::blocks;

// 40 points (mins 15): four clusters of 10, two of 20 at 0.05 and 0.1, then all
// apart; 0.05 and 0.1 write size lines of 0 for the labels 3 and 4 no longer used.
const std::string kRecords = pxc::testing::recordsText(
    {0.0, 0.05, 0.1, 0.15},
    {blocks({10, 10, 10, 10}, 0), blocks({20, 20}, 0), blocks({20, 20}, 0), blocks({}, 40)});

std::vector<wxString> listLines(wxListBox* list) {
    std::vector<wxString> lines;
    for (unsigned i = 0; i < list->GetCount(); ++i) lines.push_back(list->GetString(i));
    return lines;
}

template <class Layer>
Layer* findLayer(mpWindow* plot) {
    for (unsigned i = 0; i < plot->CountAllLayers(); ++i)
        if (auto* layer = dynamic_cast<Layer*>(plot->GetLayer(static_cast<int>(i)))) return layer;
    return nullptr;
}

class DiagramSuggestionTest : public DiagramTest {};

// Without a cluster of at least mins points there is nothing to suggest: the window
// starts as it always did.
TEST_F(DiagramSuggestionTest, NothingToSuggestLeavesTheChoiceOpen) {
    KelvoDia1Frame* frame = openWindow(writeExperiment(
        "e.txt", experimentText(pxc::testing::recordsText({0.0, 0.1}, {blocks({10, 10}, 0), blocks({}, 20)}))));
    EXPECT_EQ(frame->comboResults()->GetValue(), "Temperature");
    EXPECT_EQ(frame->comboResults()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(findLayer<mpMarkerX>(frame->plotWindow()), nullptr);
}

TEST_F(DiagramSuggestionTest, SuggestionPreselectedMarkedAndExplained) {
    KelvoDia1Frame* frame = openWindow(writeExperiment("e.txt", experimentText(kRecords)));
    EXPECT_EQ(frame->comboResults()->GetValue(), "0.050000");
    EXPECT_EQ(frame->comboResults()->GetSelection(), 1);
    const std::vector<wxString> lines = listLines(frame->listBoxResults());
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "At temperature = 0.050000 there are");
    EXPECT_EQ(lines[1], "2 cluster(s) with size 20");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Suggested temperature:"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "2 clusters of at least 15 points: 20, 20"), lines.end());
    // Another temperature lists no reasons.
    chooseTemperature(frame, 2);
    EXPECT_EQ(listLines(frame->listBoxResults()).size(), 3u);  // sizes 20 and 0

    auto* marker = findLayer<mpMarkerX>(frame->plotWindow());
    ASSERT_NE(marker, nullptr);
    EXPECT_DOUBLE_EQ(marker->GetX(), 0.05);
    EXPECT_EQ(marker->GetName(), "suggested");
    // The coordinates box names the suggestion once the mouse has moved.
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(wxPoint(150, 100));
    frame->infoLayer()->UpdateInfo(*frame->plotWindow(), move);
    EXPECT_TRUE(frame->infoLayer()->GetLabel().Contains("suggested T = 0.050000"));
}

TEST_F(DiagramSuggestionTest, LogarithmicClusterSize) {
    KelvoDia1Frame* frame = openWindow(writeExperiment("e.txt", experimentText(kRecords)));
    mpWindow* plot = frame->plotWindow();
    auto* logScale = findLayer<mpScaleLogY>(plot);
    auto* logPoints = findLayer<DiagramLogLayer>(plot);
    ASSERT_TRUE(logScale && logPoints);
    EXPECT_FALSE(logScale->IsVisible());  // the linear axis stays the default
    EXPECT_TRUE(frame->dataSet()->IsVisible());

    sendMenu(frame, DiagramSuggestion::ID_LOG_CLUSTER_SIZE, true);
    EXPECT_TRUE(frame->suggestionViews()->logarithmic());
    EXPECT_TRUE(logScale->IsVisible() && logPoints->IsVisible());
    EXPECT_FALSE(plot->GetLayer(1)->IsVisible() || frame->dataSet()->IsVisible());
    // Fitted from size 1 to the largest size, 20.
    pxc::WorldRect box;
    ASSERT_TRUE(plot->GetBoundingBox(box));
    EXPECT_DOUBLE_EQ(box.yMin, 0.0);
    EXPECT_DOUBLE_EQ(box.yMax, std::log10(20.0));
    // The largest size lies just inside the area's top, with room for its whole dot.
    const auto roomAbove = [&](double y) { return plot->y2p(y) - plot->GetPlotArea().GetTop(); };
    const int reach = logPoints->GetMarkReach();
    EXPECT_GT(roomAbove(std::log10(20.0)), reach);
    EXPECT_LE(roomAbove(std::log10(20.0)), reach + 2);
    // Sizes of 0 are not drawn: every point the layer gives has a size of at least 1.
    int given = 0;
    double x = 0, y = 0;
    logPoints->Rewind();
    while (logPoints->GetNextXY(x, y)) {
        EXPECT_GE(y, 0.0);
        ++given;
    }
    int positive = 0;
    for (const auto& p : frame->dataSet()->data().points()) positive += p.size > 0 ? 1 : 0;
    EXPECT_EQ(given, positive);
    EXPECT_LT(positive, static_cast<int>(frame->dataSet()->data().points().size()));

    // The image of each axis differs, and both can be saved.
    const wxImage logImage = plot->RenderBitmap(wxSize(500, 500)).ConvertToImage();
    ASSERT_TRUE(plot->SaveScreenshot(m_dir.path + "/log.png", wxBITMAP_TYPE_PNG, wxSize(500, 500), false));
    sendMenu(frame, DiagramSuggestion::ID_LOG_CLUSTER_SIZE, false);
    EXPECT_TRUE(frame->dataSet()->IsVisible());
    EXPECT_GT(roomAbove(20.0), reach);
    EXPECT_LE(roomAbove(20.0), reach + 2);
    const wxImage linearImage = plot->RenderBitmap(wxSize(500, 500)).ConvertToImage();
    EXPECT_NE(std::memcmp(logImage.GetData(), linearImage.GetData(), 500 * 500 * 3), 0);
    EXPECT_TRUE(wxImage(m_dir.path + "/log.png").IsOk());
}

}  // namespace

namespace {

TEST_F(DiagramSuggestionTest, ClustersAcrossTemperatures) {
    KelvoDia1Frame* frame = openWindow(writeExperiment("e.txt", experimentText(kRecords)));
    ClusterGraphFrame* graphFrame = frame->suggestionViews()->ShowClustersAcrossTemperatures();
    ASSERT_NE(graphFrame, nullptr);
    EXPECT_EQ(graphFrame->GetParent(), frame);
    EXPECT_EQ(graphFrame->GetTitle(), "Clusters across temperatures");
    EXPECT_EQ(frame->suggestionViews()->ShowClustersAcrossTemperatures(), graphFrame);  // one per diagram
    ClusterGraphPanel* panel = graphFrame->panel();
    const pxc::ClusterGraph& graph = frame->suggestionViews()->graph();
    ASSERT_EQ(graph.nodes().size(), 4u);  // 20 and 20 at 0.05 and 0.1 (clusters of 10 are too small)
    EXPECT_EQ(graph.edgeCount(), 2);
    EXPECT_EQ(panel->SelectedTemperature(), 1);  // the preselected suggestion

    // Drawn into a bitmap: every node's centre in the node colour, white between.
    const wxSize size = panel->PictureSize();
    wxBitmap bitmap(size);
    {
        wxMemoryDC dc(bitmap);
        panel->Draw(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    for (std::size_t n = 0; n < graph.nodes().size(); ++n) {
        const wxPoint c = panel->NodeCentre(static_cast<int>(n));
        EXPECT_EQ(wxColour(image.GetRed(c.x, c.y), image.GetGreen(c.x, c.y), image.GetBlue(c.x, c.y)),
                  wxColour(200, 40, 40)) << n;
        EXPECT_EQ(panel->NodeAt(c), static_cast<int>(n));
    }
    EXPECT_EQ(panel->NodeAt(wxPoint(size.x - 2, size.y - 2)), -1);

    // Clicking a cluster of 0.1 chooses that temperature and its size's line.
    const int node = graph.firstNode(2) + 1;
    panel->ClickAt(panel->NodeCentre(node));
    EXPECT_EQ(frame->comboResults()->GetSelection(), 2);
    EXPECT_EQ(frame->listBoxResults()->GetStringSelection(), "2 cluster(s) with size 20");
    EXPECT_EQ(panel->SelectedTemperature(), 2);
    // Zooming scales the picture; choosing in the diagram moves the mark.
    panel->SetZoom(2.0);
    EXPECT_GT(panel->PictureSize().y, size.y);
    chooseTemperature(frame, 0);
    EXPECT_EQ(panel->SelectedTemperature(), 0);
}

}  // namespace
