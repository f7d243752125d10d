// The diagram window's help for choosing a temperature: the suggested temperature
// preselected, marked and explained, and the logarithmic cluster-size axis.
#include <cmath>
#include <cstring>

#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/print.h>

#include "files/suggestion_fixture.h"
#include "gui/ClusterGraphWindow.h"
#include "gui/DiagramLogLayer.h"
#include "gui/DiagramSuggestion.h"
#include "gui/KelvoDataSet.h"
#include "gui/LabelsExport.h"
#include "gui/diagram_fixture.h"
#include "gui/diagram_pixels.h"
#include "gui/fake_page.h"
#include "gui/print_checks.h"
#include "plot/mathplot.h"
#include "plot/mpMarker.h"

namespace {

using namespace diagram_fixture;
using diagram_pixels::anyDark;
using diagram_pixels::axisColumn;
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
    const auto heading = std::find(lines.begin(), lines.end(), "Suggested temperature:");
    ASSERT_NE(heading, lines.end());
    // Every reason follows, broken into lines the list shows whole (a continued line
    // is indented).
    wxListBox* list = frame->listBoxResults();
    std::vector<wxString> reasons;
    for (auto line = heading + 1; line != lines.end(); ++line) {
        EXPECT_LE(list->GetTextExtent(*line).x, list->GetClientSize().x) << *line;
        if (line->StartsWith("  ")) {
            ASSERT_FALSE(reasons.empty());
            reasons.back() += " " + line->Mid(2);
        } else {
            reasons.push_back(*line);
        }
    }
    std::vector<wxString> expected;
    for (const std::string& reason : frame->suggestionViews()->suggestion().reasons())
        expected.push_back(wxString::FromUTF8(reason));
    EXPECT_EQ(reasons, expected);
    EXPECT_GT(lines.end() - heading - 1, static_cast<long>(expected.size()));  // some were broken
    EXPECT_EQ(expected[0], "2 clusters of at least 15 points: 20, 20");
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
    for (const auto& p : frame->dataSet()->data().spots()) positive += p.size > 0 ? 1 : 0;
    EXPECT_EQ(given, positive);
    EXPECT_LT(positive, static_cast<int>(frame->dataSet()->data().spots().size()));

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

// "Switch Y axis align" moves the axis on screen whichever axis is shown, and the two
// axes keep one alignment and one ticks/grid choice across the switch of scale.
TEST_F(DiagramSuggestionTest, AxisAlignmentAndGridFollowTheLogarithmicAxis) {
    KelvoDia1Frame* frame = openWindow(writeExperiment("e.txt", experimentText(kRecords)));
    mpWindow* plot = frame->plotWindow();
    auto* linearScale = dynamic_cast<mpScaleBase*>(plot->GetLayer(1));
    auto* logScale = findLayer<mpScaleLogY>(plot);
    ASSERT_TRUE(linearScale && logScale);
    const wxSize size(500, 400);
    const auto shownAxis = [&] { return axisColumn(plot->RenderBitmap(size).ConvertToImage()); };
    const auto setLog = [&](bool on) { sendMenu(frame, DiagramSuggestion::ID_LOG_CLUSTER_SIZE, on); };

    // Where the axis lies at each step (pixel columns of a 500-pixel-wide picture):
    // the window's left border, the plot area's left edge (70-pixel margin), the
    // temperature 0 (wherever the fit puts it: -1, only compared with the linear
    // axis), the area's right edge, the window's right border.
    const int expected[] = {0, 70, -1, size.x - 70, size.x - 1};
    setLog(true);
    for (int step = 1; step <= 5; ++step) {
        sendMenu(frame, KelvoDia1Frame::ID_ALIGN_Y_AXIS);
        EXPECT_EQ(logScale->GetAlign(), linearScale->GetAlign()) << "step " << step;
        const int logColumn = shownAxis();
        if (expected[step % 5] >= 0) {
            EXPECT_NEAR(logColumn, expected[step % 5], 1) << "log axis, step " << step;
        }
        setLog(false);
        EXPECT_EQ(shownAxis(), logColumn) << "linear axis after the log one, step " << step;
        setLog(true);
        EXPECT_EQ(shownAxis(), logColumn) << "log axis again, step " << step;
    }
    EXPECT_EQ(frame->axesPosition(1), 0);

    // Grid lines instead of ticks, chosen while the log axis is shown, hold for both.
    sendMenu(frame, KelvoDia1Frame::ID_TOGGLE_GRID);
    EXPECT_FALSE(logScale->GetTicks());
    setLog(false);
    EXPECT_FALSE(linearScale->GetTicks());
    sendMenu(frame, KelvoDia1Frame::ID_TOGGLE_GRID);
    setLog(true);
    EXPECT_TRUE(logScale->GetTicks());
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

// The key to the clusters across temperatures in its status bar, whole, and a tooltip
// on each circle: its temperature, size and the cluster it comes from.
TEST_F(DiagramSuggestionTest, ClustersAcrossTemperaturesKeyAndTooltips) {
    KelvoDia1Frame* frame = openWindow(writeExperiment("e.txt", experimentText(kRecords)));
    ClusterGraphFrame* graphFrame = frame->suggestionViews()->ShowClustersAcrossTemperatures();
    ASSERT_NE(graphFrame, nullptr);
    wxStatusBar* bar = graphFrame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetStatusText(1), kClusterGraphKey);
    wxRect field;
    ASSERT_TRUE(bar->GetFieldRect(1, field));
    EXPECT_GT(field.width, bar->GetTextExtent(kClusterGraphKey).x) << "the key is shown whole";

    ClusterGraphPanel* panel = graphFrame->panel();
    const pxc::ClusterGraph& graph = frame->suggestionViews()->graph();
    const int first = graph.firstNode(1);   // 0.05: no cluster before it
    const int later = graph.firstNode(2);   // 0.1: from a cluster of 0.05
    EXPECT_EQ(panel->NodeTip(first),
              "T = 0.050000: a cluster of 20 points\nno cluster at the previous temperature holds most of its points");
    EXPECT_TRUE(panel->NodeTip(later).StartsWith("T = 0.100000: a cluster of 20 points\nfrom the cluster of 20 points "
                                                  "at T = 0.050000 (")) << panel->NodeTip(later);
    panel->Scroll(0, 0);
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(panel->NodeCentre(later));
    panel->ProcessWindowEvent(motion);
    EXPECT_EQ(panel->GetToolTipText(), panel->NodeTip(later));
    motion.SetPosition(wxPoint(2, 2));
    panel->ProcessWindowEvent(motion);
    EXPECT_EQ(panel->GetToolTipText(), "");
}

// The stable clusters across temperatures: switched in either window's View menu,
// listed in the diagram window, ringed in the clusters across temperatures, and what
// Export labels writes while shown (the file of pxc labels --stable).
TEST_F(DiagramSuggestionTest, StableClustersShownRingedAndExported) {
    const std::string path = writeExperiment("e.txt", experimentText(kRecords));
    KelvoDia1Frame* frame = openWindow(path);
    ClusterGraphFrame* graphFrame = frame->suggestionViews()->ShowClustersAcrossTemperatures();
    ClusterGraphPanel* panel = graphFrame->panel();
    EXPECT_FALSE(panel->ShowsStable());
    const auto stableHeading = [&] {
        const std::vector<wxString> lines = listLines(frame->listBoxResults());
        return std::find(lines.begin(), lines.end(), "Stable clusters across temperatures:") != lines.end();
    };
    EXPECT_FALSE(stableHeading());

    sendMenu(graphFrame, ClusterGraphFrame::ID_GRAPH_STABLE, true);
    EXPECT_TRUE(frame->suggestionViews()->ShowsStable());
    EXPECT_TRUE(frame->GetMenuBar()->FindItem(DiagramSuggestion::ID_STABLE_CLUSTERS)->IsChecked());
    EXPECT_TRUE(panel->ShowsStable());
    EXPECT_TRUE(stableHeading());
    const std::vector<wxString> lines = listLines(frame->listBoxResults());
    // Broken to fit the list, as the reasons are.
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const wxString& line) { return line.StartsWith("stable clusters: 2 clusters"); }),
              lines.end());
    // Still listed after another temperature is chosen.
    chooseTemperature(frame, 2);
    EXPECT_TRUE(stableHeading());

    // Each node of the two clusters of 20 (0.05 and 0.1) is ringed in green.
    const wxSize size = panel->PictureSize();
    wxBitmap bitmap(size);
    {
        wxMemoryDC dc(bitmap);
        panel->Draw(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    const pxc::ClusterGraph& graph = frame->suggestionViews()->graph();
    const int maxRadius = std::min(26, 26) / 2 - 1;
    for (std::size_t n = 0; n < graph.nodes().size(); ++n) {
        const wxPoint c = panel->NodeCentre(static_cast<int>(n));
        const int ring = static_cast<int>(maxRadius * std::sqrt(graph.nodes()[n].size / 20.0)) + 3;
        EXPECT_EQ(wxColour(image.GetRed(c.x, c.y - ring), image.GetGreen(c.x, c.y - ring), image.GetBlue(c.x, c.y - ring)),
                  wxColour(0, 150, 70)) << n;
    }

    FileDialogSeen seen;
    wxTEST_DIALOG(sendMenu(frame, ID_EXPORT_LABELS_DIAGRAM), ExpectFileDialog(m_dir.path + "/stable.csv", &seen));
    EXPECT_EQ(seen.filename, "e_labels_stable.csv");
    std::string expected = "point,cluster\n";
    for (int p = 1; p <= 40; ++p) expected += std::to_string(p) + "," + (p <= 20 ? "1" : "2") + "\n";
    EXPECT_EQ(readFile(m_dir.path + "/stable.csv"), expected);

    // Switched off in the diagram window, off in both.
    sendMenu(frame, DiagramSuggestion::ID_STABLE_CLUSTERS, false);
    EXPECT_FALSE(panel->ShowsStable());
    EXPECT_FALSE(graphFrame->GetMenuBar()->FindItem(ClusterGraphFrame::ID_GRAPH_STABLE)->IsChecked());
    EXPECT_FALSE(stableHeading());
}

// The temperature labels stand upright between the header (title and experiment
// line, the top 50 pixels) and the columns, and never run into the header.
TEST_F(DiagramSuggestionTest, ClustersAcrossTemperaturesLabelsBelowTheHeader) {
    std::vector<double> temperatures;
    std::vector<std::vector<int>> columns;
    for (int t = 0; t < 40; ++t) {
        temperatures.push_back(0.005 * t);
        columns.push_back(blocks({20, 20}, 0));
    }
    KelvoDia1Frame* frame =
        openWindow(writeExperiment("e.txt", experimentText(pxc::testing::recordsText(temperatures, columns))));
    ClusterGraphPanel* panel = frame->suggestionViews()->ShowClustersAcrossTemperatures()->panel();
    const wxSize size = panel->PictureSize();
    ASSERT_GT(size.x, 1000);
    wxBitmap bitmap(size);
    {
        wxMemoryDC dc(bitmap);
        panel->Draw(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    // Right of the header's texts only the labels are drawn above the columns.
    const wxRect right(480, 0, size.x - 480, panel->ColumnsTop());
    EXPECT_FALSE(anyDark(image, wxRect(right.x, 0, right.width, 50)));
    EXPECT_TRUE(anyDark(image, wxRect(right.x, 50, right.width, right.height - 50)));
}

// The printout is one page holding the whole picture, whether the picture is larger
// than the page (zoomed in) or smaller: title and every cluster on the page.
TEST_F(DiagramSuggestionTest, ClustersAcrossTemperaturesPrintOnOnePage) {
    KelvoDia1Frame* frame = openWindow(writeExperiment("e.txt", experimentText(kRecords)));
    ClusterGraphPanel* panel = frame->suggestionViews()->ShowClustersAcrossTemperatures()->panel();
    const pxc::ClusterGraph& graph = frame->suggestionViews()->graph();
    ClusterGraphPrintout printout(panel);
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(std::vector<int>({minPage, maxPage, from, to}), std::vector<int>({1, 1, 1, 1}));
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));
    EXPECT_FALSE(printout.OnPrintPage(1));  // no device context

    for (const double zoom : {1.0, 3.0}) {
        panel->SetZoom(zoom);
        const wxSize picture = panel->PictureSize();
        FakePage page;
        page.attach(printout);
        EXPECT_TRUE(printout.OnPrintPage(1)) << zoom;
        // The picture's far corner lies on the page, and the picture fills its width
        // or its height (no mere corner of the page).
        const wxPoint corner(page.dc.LogicalToDeviceX(picture.x), page.dc.LogicalToDeviceY(picture.y));
        EXPECT_LE(corner.x, FakePage::kWidth) << zoom;
        EXPECT_LE(corner.y, FakePage::kHeight) << zoom;
        EXPECT_TRUE(corner.x >= FakePage::kWidth * 8 / 10 || corner.y >= FakePage::kHeight * 8 / 10) << zoom;
        std::vector<wxPoint> centres;
        for (std::size_t n = 0; n < graph.nodes().size(); ++n) {
            const wxPoint c = panel->NodeCentre(static_cast<int>(n));
            centres.emplace_back(page.dc.LogicalToDeviceX(c.x), page.dc.LogicalToDeviceY(c.y));
        }
        const wxPoint title(page.dc.LogicalToDeviceX(10), page.dc.LogicalToDeviceY(8));
        const wxImage image = page.image();
        for (std::size_t n = 0; n < centres.size(); ++n) {
            const wxPoint c = centres[n];
            ASSERT_TRUE(wxRect(image.GetSize()).Contains(c)) << zoom << " node " << n;
            EXPECT_EQ(wxColour(image.GetRed(c.x, c.y), image.GetGreen(c.x, c.y), image.GetBlue(c.x, c.y)),
                      wxColour(200, 40, 40)) << zoom << " node " << n;
        }
        EXPECT_TRUE(anyDark(image, wxRect(title, wxSize(60, 10)).Intersect(wxRect(image.GetSize())))) << zoom;
    }
}

// The clusters-across-temperatures window previews its picture in a frame of its own.
TEST_F(DiagramSuggestionTest, ClustersAcrossTemperaturesPreview) {
    KelvoDia1Frame* frame = openWindow(writeExperiment("e.txt", experimentText(kRecords)));
    ClusterGraphFrame* graph = frame->suggestionViews()->ShowClustersAcrossTemperatures();
    sendMenu(graph, ClusterGraphFrame::ID_GRAPH_PRINT_PREVIEW);
    ExpectPreviewFrame("Clusters across temperatures", graph);
}

}  // namespace
