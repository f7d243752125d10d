// The cluster-size diagram window under a real display: its menus, layers and
// controls, the list of a chosen temperature, axis alignment, grid, scroll bars, info
// box, zoom, printing and screenshots.
#include "gui/diagram_fixture.h"
#include "files/suggestion_fixture.h"
#include "gui/DiagramCountLayer.h"

#include <algorithm>
#include <fstream>

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/printdlg.h>
#include <wx/stattext.h>

#include "gui/KelvoDataSet.h"
#include "gui/ScreenshotFile.h"
#include "gui/print_checks.h"
#include "support/many_clusters.h"
#include "plot/mathplot.h"

using namespace diagram_fixture;

namespace {

std::vector<wxString> listLines(wxListBox* list) {
    std::vector<wxString> lines;
    for (unsigned int i = 0; i < list->GetCount(); ++i) lines.push_back(list->GetString(i));
    return lines;
}

std::string firstBytes(const std::string& path, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

class DiagramWindow : public DiagramTest {
protected:
    void SetUp() override {
        DiagramTest::SetUp();
        m_path = writeExperiment("exp1.txt");
        m_frame = openWindow(m_path);
    }
    std::string m_path;
    KelvoDia1Frame* m_frame = nullptr;
};

}  // namespace

TEST_F(DiagramWindow, FrameAndMenus) {
    EXPECT_EQ(m_frame->GetTitle(), "Clustering diagram");
    EXPECT_EQ(m_frame->GetName(), "frame");
    EXPECT_EQ(m_frame->GetParent(), nullptr);
    EXPECT_EQ(m_frame->experimentPath(), m_path);
    ASSERT_NE(m_frame->GetStatusBar(), nullptr);
    EXPECT_EQ(m_frame->GetStatusBar()->GetFieldsCount(), 1);

    wxMenuBar* bar = m_frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 2u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(bar->GetMenuLabel(1), "&View");
    const struct {
        int menu;
        int id;
        const char* label;
        const char* help;
        bool check;
    } items[] = {
        {0, 111, "Print Pre&view...", "", false},
        {0, 110, "&Print...", "", false},
        {0, 117, "Save screenshot", "", false},
        {0, 109, "&About...", "", false},
        {0, 108, "E&xit\tAlt-X", "", false},
        {1, 2000, "&Fit bounding box", "Set plot view to show all items", false},
        {1, 2001, "Zoom in", "Zoom in plot view.", false},
        {1, 2002, "Zoom out", "Zoom out plot view.", false},
        {1, 112, "Switch &X axis align", "", false},
        {1, 113, "Switch &Y axis align", "", false},
        {1, 114, "Toggle grid/ticks", "", false},
        {1, 115, "Show Scroll Bars", "", true},
        {1, 116, "Show overlay info box", "", true},
    };
    for (const auto& item : items) {
        wxMenuItem* entry = bar->GetMenu(item.menu)->FindItem(item.id);
        ASSERT_NE(entry, nullptr) << item.id;
        EXPECT_EQ(entry->GetItemLabel(), item.label);
        EXPECT_EQ(entry->GetHelp(), item.help) << item.id;
        EXPECT_EQ(entry->IsCheckable(), item.check) << item.id;
        if (item.check) {
            EXPECT_FALSE(entry->IsChecked()) << item.id;
        }
    }
    // Separators before "About" and before the axis commands.
    EXPECT_TRUE(bar->GetMenu(0)->FindItemByPosition(3)->IsSeparator());
    EXPECT_TRUE(bar->GetMenu(1)->FindItemByPosition(3)->IsSeparator());
}

TEST_F(DiagramWindow, LayersInTheirPositions) {
    mpWindow* plot = m_frame->plotWindow();
    // Then the logarithmic axis and its points (hidden); this run has nothing to suggest;
    // last the counts of dots shared by several clusters.
    ASSERT_EQ(plot->CountAllLayers(), 7u);
    auto* scaleX = dynamic_cast<mpScaleX*>(plot->GetLayer(0));
    auto* scaleY = dynamic_cast<mpScaleY*>(plot->GetLayer(1));
    auto* points = dynamic_cast<KelvoDataSet*>(plot->GetLayer(2));
    auto* info = dynamic_cast<mpInfoCoords*>(plot->GetLayer(3));
    ASSERT_TRUE(scaleX && scaleY && points && info);
    EXPECT_EQ(points, m_frame->dataSet());
    EXPECT_EQ(info, m_frame->infoLayer());

    for (mpScaleBase* scale : {static_cast<mpScaleBase*>(scaleX), static_cast<mpScaleBase*>(scaleY)}) {
        EXPECT_EQ(scale->GetAlign(), mpALIGN_BOTTOM);
        EXPECT_TRUE(scale->GetTicks());
        EXPECT_FALSE(scale->GetDrawOutsideMargins());
        EXPECT_EQ(scale->GetFont().GetPointSize(), 11);
    }
    EXPECT_EQ(scaleX->GetName(), "T");
    EXPECT_EQ(scaleY->GetName(), "Cluster size");

    EXPECT_EQ(points->GetName(), "");
    EXPECT_EQ(points->GetAlign(), 0);
    EXPECT_FALSE(points->GetDrawOutsideMargins());
    EXPECT_FALSE(points->GetContinuity());
    EXPECT_EQ(points->GetPen().GetColour(), wxColour(255, 0, 0));
    EXPECT_EQ(points->GetPen().GetWidth(), 8);
    EXPECT_EQ(points->data().points().size(), 8u);
    EXPECT_DOUBLE_EQ(points->GetMaxX(), 0.15);
    EXPECT_DOUBLE_EQ(points->GetMaxY(), 3.0);

    EXPECT_FALSE(info->IsVisible());
    EXPECT_EQ(info->GetBrush().GetColour(), wxColour(200, 200, 200));

    // The top margin is the title row, which holds the y axis's name above the area.
    EXPECT_EQ(plot->GetTitleRow(), 0);
    EXPECT_GT(plot->GetMarginTop(), 15);
    EXPECT_EQ(plot->GetMarginRight(), 0);
    EXPECT_EQ(plot->GetMarginBottom(), 50);
    EXPECT_EQ(plot->GetMarginLeft(), 100);
    EXPECT_FALSE(plot->GetMPScrollbars());
    EXPECT_EQ(m_frame->axesPosition(0), 0);
    EXPECT_EQ(m_frame->axesPosition(1), 0);
    EXPECT_TRUE(m_frame->ticksShown());
    EXPECT_TRUE(m_frame->evaluateFileFirstCreated());
}

TEST_F(DiagramWindow, PanelControls) {
    wxComboBox* combo = m_frame->comboResults();
    EXPECT_EQ(combo->GetId(), 118);
    EXPECT_EQ(combo->GetName(), "comboBox");
    EXPECT_EQ(combo->GetValue(), "Temperature");
    EXPECT_EQ(combo->GetSelection(), wxNOT_FOUND);
    ASSERT_EQ(combo->GetCount(), 3u);
    EXPECT_EQ(combo->GetString(0), "0.050000");
    EXPECT_EQ(combo->GetString(1), "0.100000");
    EXPECT_EQ(combo->GetString(2), "0.150000");
    EXPECT_EQ(m_frame->tmaxText()->GetLabel(), "T max = 0.150000");

    wxListBox* list = m_frame->listBoxResults();
    EXPECT_EQ(list->GetId(), 119);
    EXPECT_EQ(list->GetName(), "listBox");
    EXPECT_EQ(list->GetCount(), 0u);

    auto* button = dynamic_cast<wxButton*>(m_frame->FindWindow(120));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLabel(), "Evaluate");
    EXPECT_EQ(button->GetName(), "button");

    wxWindow* panel = combo->GetParent();
    EXPECT_EQ(panel->GetName(), "panel");
    EXPECT_EQ(panel->GetParent(), m_frame);
    EXPECT_EQ(panel->GetFont().GetPointSize(), 8);
    const struct {
        const char* label;
        int pointSize;
        bool bold;
    } texts[] = {
        {"Clustering Diagram", 12, true},
        {"T max = 0.150000", 8, false},
        {"Please choose a temperature value", 8, false},
    };
    for (const auto& text : texts) {
        wxStaticText* found = nullptr;
        for (wxWindow* child : panel->GetChildren())
            if (auto* label = dynamic_cast<wxStaticText*>(child); label && label->GetLabel() == text.label)
                found = label;
        ASSERT_NE(found, nullptr) << text.label;
        EXPECT_EQ(found->GetName(), "staticText");
        EXPECT_EQ(found->GetFont().GetPointSize(), text.pointSize) << text.label;
        EXPECT_EQ(found->GetFont().GetWeight() == wxFONTWEIGHT_BOLD, text.bold) << text.label;
        // The whole text fits its control in that font.
        EXPECT_GE(found->GetSize().GetWidth(), found->GetTextExtent(text.label).GetWidth()) << text.label;
    }
    // The frame is fitted to the sizer: nothing of the panel is cut off.
    EXPECT_GE(panel->GetSize().GetHeight(), button->GetPosition().y + button->GetSize().GetHeight());
    EXPECT_EQ(m_frame->GetMinSize(), m_frame->GetSize());
}

TEST_F(DiagramWindow, ListShowsTheClusterSizesOfTheChosenTemperature) {
    const struct {
        int entry;
        std::vector<wxString> lines;
    } cases[] = {
        {1, {"At temperature = 0.100000 there are", "1 cluster(s) with size 3", "1 cluster(s) with size 1"}},
        {0, {"At temperature = 0.050000 there are", "2 cluster(s) with size 2"}},
        {2, {"At temperature = 0.150000 there are", "4 cluster(s) with size 1"}},
    };
    for (const auto& c : cases) {
        chooseTemperature(m_frame, c.entry);
        EXPECT_EQ(listLines(m_frame->listBoxResults()), c.lines) << c.entry;
    }
}

// A run without records: an empty diagram, no temperatures, nothing to list.
TEST_F(DiagramWindow, ExperimentWithoutResults) {
    const std::string path = writeExperiment("fresh.txt", experimentText(""));
    KelvoDia1Frame* frame = nullptr;
    PXC_EXPECT_NO_DIALOG(frame = openWindow(path));
    EXPECT_EQ(frame->comboResults()->GetCount(), 0u);
    EXPECT_EQ(frame->tmaxText()->GetLabel(), "T max = ");
    EXPECT_EQ(frame->dataSet()->GetMaxX(), 0.0);
    EXPECT_EQ(frame->dataSet()->GetMaxY(), 0.0);
}

// Records that cannot be read are named in a message; the window still opens.
TEST_F(DiagramWindow, UnreadableRecordsAreReported) {
    const std::string cases[] = {
        m_dir.path + "/missing.txt",
        writeExperiment("bad.txt", experimentText("0.05 2\n0.05 x\n[Results 2]\n1\n2\n")),
    };
    for (const std::string& path : cases) {
        const std::string problem = pxc::ClusterSizeData(path).problem();
        ASSERT_FALSE(problem.empty()) << path;
        KelvoDia1Frame* frame = nullptr;
        wxTEST_DIALOG(frame = openWindow(path),
                      ExpectMessage(wxString::FromUTF8(
                          "The results of the experiment could not be read completely:\n" + problem)));
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->IsShown());
    }
}

// Each step of the alignment commands, with the scale's flags and the plot margins:
// five uses of a command leave the axis in step 0, not at the start-up alignment.
// The top margin holds the title row besides the x axis's own room: above that room,
// or below it where the axis lies on the window's top border with its labels below.
TEST_F(DiagramWindow, AxisAlignmentSteps) {
    mpWindow* plot = m_frame->plotWindow();
    const int titleRoom = plot->GetMarginTop();
    const struct {
        int flags, top, bottom, titleRow;
    } xSteps[] = {{2, 0, 50, 0}, {1, 0, 0, 0}, {0, 50, 0, 0}, {5, 30, 0, 30}, {4, 0, 0, 0}, {2, 0, 50, 0}};
    for (std::size_t i = 0; i < std::size(xSteps); ++i) {
        sendMenu(m_frame, KelvoDia1Frame::ID_ALIGN_X_AXIS);
        EXPECT_EQ(m_frame->axesPosition(0), static_cast<int>((i + 1) % 5));
        EXPECT_EQ(plot->GetLayer(0)->GetAlign(), xSteps[i].flags) << "x step " << i + 1;
        EXPECT_EQ(plot->GetMarginTop(), xSteps[i].top + titleRoom) << "x step " << i + 1;
        EXPECT_EQ(plot->GetTitleRow(), xSteps[i].titleRow) << "x step " << i + 1;
        EXPECT_EQ(plot->GetMarginBottom(), xSteps[i].bottom) << "x step " << i + 1;
        // The y axis and its margins stay where they were.
        EXPECT_EQ(plot->GetLayer(1)->GetAlign(), 2);
        EXPECT_EQ(plot->GetMarginLeft(), 100);
        EXPECT_EQ(plot->GetMarginRight(), 0);
    }
    const struct {
        int flags, left, right;
    } ySteps[] = {{2, 70, 0}, {1, 0, 0}, {0, 0, 70}, {5, 0, 0}, {4, 0, 0}};
    for (std::size_t i = 0; i < std::size(ySteps); ++i) {
        sendMenu(m_frame, KelvoDia1Frame::ID_ALIGN_Y_AXIS);
        EXPECT_EQ(plot->GetLayer(1)->GetAlign(), ySteps[i].flags) << "y step " << i + 1;
        EXPECT_EQ(plot->GetMarginLeft(), ySteps[i].left) << "y step " << i + 1;
        EXPECT_EQ(plot->GetMarginRight(), ySteps[i].right) << "y step " << i + 1;
        EXPECT_EQ(plot->GetLayer(0)->GetAlign(), 2);
        EXPECT_EQ(plot->GetMarginBottom(), 50);
    }
    EXPECT_EQ(m_frame->axesPosition(1), 0);
}

TEST_F(DiagramWindow, GridToggleTwiceRestoresTicks) {
    auto* scaleX = dynamic_cast<mpScaleBase*>(m_frame->plotWindow()->GetLayer(0));
    auto* scaleY = dynamic_cast<mpScaleBase*>(m_frame->plotWindow()->GetLayer(1));
    for (const bool expected : {false, true}) {
        sendMenu(m_frame, KelvoDia1Frame::ID_TOGGLE_GRID);
        EXPECT_EQ(m_frame->ticksShown(), expected);
        EXPECT_EQ(scaleX->GetTicks(), expected);
        EXPECT_EQ(scaleY->GetTicks(), expected);
    }
}

TEST_F(DiagramWindow, ScrollBarsAndInfoBoxFollowTheirCheckEntries) {
    mpWindow* plot = m_frame->plotWindow();
    for (const bool checked : {true, false}) {
        sendMenu(m_frame, KelvoDia1Frame::ID_TOGGLE_SCROLLBARS, checked);
        EXPECT_EQ(plot->GetMPScrollbars(), checked);
        sendMenu(m_frame, KelvoDia1Frame::ID_TOGGLE_INFO, checked);
        EXPECT_EQ(m_frame->infoLayer()->IsVisible(), checked);
    }
}

// The View menu's zoom entries act on the plot, by one zoom step each; the plot's own
// context menu zooms once too (the window does not zoom a second time). Fit shows all
// points again.
TEST_F(DiagramWindow, ZoomEntriesForwardToThePlot) {
    mpWindow* plot = m_frame->plotWindow();
    const double step = plot->GetZoomIncrementalFactor();
    const double fitted = plot->GetXscl();
    const struct {
        wxWindow* target;
        int id;
        double factor;
    } cases[] = {
        {m_frame, mpID_ZOOM_IN, step},
        {m_frame, mpID_ZOOM_OUT, 1 / step},
        {m_frame, mpID_ZOOM_OUT, 1 / step},
        {plot, mpID_ZOOM_IN, step},
    };
    for (const auto& c : cases) {
        const double before = plot->GetXscl();
        wxCommandEvent command(wxEVT_MENU, c.id);
        command.SetEventObject(c.target);
        c.target->ProcessWindowEvent(command);
        EXPECT_NEAR(plot->GetXscl() / before, c.factor, 1e-9) << c.id;
    }
    sendMenu(m_frame, mpID_FIT);
    EXPECT_DOUBLE_EQ(plot->GetXscl(), fitted);
}

TEST_F(DiagramWindow, AboutAndExit) {
    wxTEST_DIALOG(sendMenu(m_frame, KelvoDia1Frame::ID_ABOUT),
                  ExpectMessage("Clustering diagram: the sizes of the clusters found at each temperature."));
    sendMenu(m_frame, KelvoDia1Frame::ID_QUIT);
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(m_frame));
}

// Print shows the print dialog in landscape; its outcome is not reported.
TEST_F(DiagramWindow, PrintAsksWithLandscapeAndReportsNothing) {
    wxPrintOrientation seen = wxPORTRAIT;
    wxTEST_DIALOG(sendMenu(m_frame, KelvoDia1Frame::ID_PRINT), ExpectPrintDialog(wxID_CANCEL, std::nullopt, &seen));
    EXPECT_EQ(seen, wxLANDSCAPE);
}

TEST_F(DiagramWindow, PreviewOpensItsOwnFrame) {
    sendMenu(m_frame, KelvoDia1Frame::ID_PRINT_PREVIEW);
    ExpectPreviewFrame("Print Plot", m_frame);
}

TEST(ScreenshotImageType, FollowsTheExtensionWhateverItsCase) {
    const struct {
        const char* path;
        wxBitmapType type;
    } cases[] = {
        {"plot.jpg", wxBITMAP_TYPE_JPEG}, {"plot.JPG", wxBITMAP_TYPE_JPEG}, {"plot.JpEg", wxBITMAP_TYPE_JPEG},
        {"plot.png", wxBITMAP_TYPE_PNG},  {"plot.PNG", wxBITMAP_TYPE_PNG},  {"plot.bmp", wxBITMAP_TYPE_BMP},
        {"plot.gif", wxBITMAP_TYPE_BMP},  {"plot", wxBITMAP_TYPE_BMP},      {"dir.png/plot", wxBITMAP_TYPE_BMP},
        {"plot.jpg.txt", wxBITMAP_TYPE_BMP},
    };
    for (const auto& c : cases) EXPECT_EQ(ScreenshotImageType(c.path), c.type) << c.path;
}

// The file written has the format of its extension (checked by its first bytes) and
// 500 x 500 pixels.
TEST_F(DiagramWindow, ScreenshotFormatFromTheChosenName) {
    const struct {
        const char* name;
        std::string magic;
        wxBitmapType type;
    } cases[] = {
        {"plot.JPG", "\xFF\xD8\xFF", wxBITMAP_TYPE_JPEG},
        {"plot.gif", "BM", wxBITMAP_TYPE_BMP},
        {"plot.png", "\x89PNG", wxBITMAP_TYPE_PNG},
    };
    for (const auto& c : cases) {
        const std::string path = m_dir.path + "/" + c.name;
        FileDialogSeen seen;
        wxTEST_DIALOG(sendMenu(m_frame, KelvoDia1Frame::ID_SAVE_SCREENSHOT),
                      ExpectFileDialog(wxString::FromUTF8(path), &seen));
        EXPECT_EQ(seen.message, "Save a screenshot");
        EXPECT_EQ(seen.wildcard,
                  "BMP image (*.bmp) | *.bmp|JPEG image (*.jpg) | *.jpeg;*.jpg|PNG image (*.png) | *.png");
        EXPECT_TRUE(seen.style & wxFD_SAVE);
        EXPECT_FALSE(seen.style & wxFD_OVERWRITE_PROMPT);
        EXPECT_EQ(firstBytes(path, c.magic.size()), c.magic) << c.name;
        wxImage image;
        ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(path), c.type)) << c.name;
        EXPECT_EQ(image.GetSize(), wxSize(500, 500)) << c.name;
    }
    // Cancelling writes nothing.
    wxTEST_DIALOG(sendMenu(m_frame, KelvoDia1Frame::ID_SAVE_SCREENSHOT), ExpectFileDialog(""));
}

// A screenshot that could not be written says so, and one aimed at the experiment
// file is refused: the experiment stays as it was.
TEST_F(DiagramWindow, AScreenshotNotSavedIsReported) {
    const std::string experiment = pxc::testing::readFile(m_path);
    wxTEST_DIALOG(sendMenu(m_frame, KelvoDia1Frame::ID_SAVE_SCREENSHOT),
                  ExpectFileDialog("/proc/plot.png"),
                  ExpectMessageStarting("The screenshot could not be saved to\n/proc/plot.png\n("));
    wxTEST_DIALOG(sendMenu(m_frame, KelvoDia1Frame::ID_SAVE_SCREENSHOT),
                  ExpectFileDialog(wxString::FromUTF8(m_path)),
                  ExpectMessage(wxString::FromUTF8(m_path + " is the experiment file itself; choose another file")));
    EXPECT_EQ(pxc::testing::readFile(m_path), experiment);
}

namespace {

DiagramCountLayer* countLayer(KelvoDia1Frame* frame) {
    for (unsigned i = 0; i < frame->plotWindow()->CountAllLayers(); ++i)
        if (auto* layer = dynamic_cast<DiagramCountLayer*>(frame->plotWindow()->GetLayer(static_cast<int>(i))))
            return layer;
    return nullptr;
}

// Clusters of one temperature with the same size share one dot: the dot says how many.
TEST_F(DiagramTest, DotsOfSeveralClustersSayHowMany) {
    KelvoDia1Frame* frame = openWindow(writeExperiment("exp.txt", experimentText()));
    DiagramCountLayer* counts = countLayer(frame);
    ASSERT_NE(counts, nullptr);
    // 0.05: two clusters of size 2; 0.1: sizes 3 and 1; 0.15: four of size 1.
    ASSERT_EQ(counts->Spots().size(), 2u);
    EXPECT_DOUBLE_EQ(counts->Spots()[0].temperature, 0.05);
    EXPECT_DOUBLE_EQ(counts->Spots()[0].size, 2);
    EXPECT_EQ(counts->Spots()[0].count, 2);
    EXPECT_DOUBLE_EQ(counts->Spots()[1].temperature, 0.15);
    EXPECT_DOUBLE_EQ(counts->Spots()[1].size, 1);
    EXPECT_EQ(counts->Spots()[1].count, 4);
    EXPECT_FALSE(counts->HasBBox());
    // Drawn beside its dot: the bitmap of the plot has the count's dark red there.
    mpWindow* plot = frame->plotWindow();
    const wxImage image = plot->RenderBitmap(plot->GetClientSize()).ConvertToImage();
    const int x = plot->x2p(0.05) + 6, y = plot->y2p(2.0);
    int dark = 0;
    for (int dx = 0; dx < 20; ++dx)
        for (int dy = -8; dy <= 8; ++dy)
            if (x + dx < image.GetWidth() && y + dy >= 0 && y + dy < image.GetHeight() &&
                image.GetRed(x + dx, y + dy) < 200 && image.GetGreen(x + dx, y + dy) < 60)
                ++dark;
    EXPECT_GT(dark, 3) << "the count is drawn beside the dot";
    // The coordinates box names the count of the dot under the mouse, and nothing elsewhere.
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(wxPoint(plot->x2p(0.05), plot->y2p(2.0)));
    frame->infoLayer()->UpdateInfo(*plot, move);
    EXPECT_TRUE(frame->infoLayer()->GetLabel().EndsWith("\n2 clusters of size 2")) << frame->infoLayer()->GetLabel();
    move.SetPosition(wxPoint(plot->x2p(0.1), plot->y2p(3.0)));
    frame->infoLayer()->UpdateInfo(*plot, move);
    EXPECT_FALSE(frame->infoLayer()->GetLabel().Contains("clusters of size")) << frame->infoLayer()->GetLabel();
}

// Thirty neighbouring columns alike, each with two large clusters and many clusters of
// sizes 1, 2 and 3 (dots a few pixels apart): at the usual window sizes every count
// placed lies whole inside the plot area (away from the axes, their labels and the
// title row), covers no dot and no other count, even at the highest temperature; the
// count of T = 0's top dot, in the area's corner, finds a place.
TEST_F(DiagramTest, CountsOfNeighbouringDotsDoNotOverlap) {
    std::vector<double> temperatures;
    std::vector<std::vector<int>> columns;
    std::vector<int> sizes = {200, 200};
    sizes.insert(sizes.end(), 60, 2);
    sizes.insert(sizes.end(), 40, 3);
    for (int t = 0; t < 30; ++t) {
        temperatures.push_back(0.01 * t);
        columns.push_back(pxc::testing::blocks(sizes, 150));
    }
    KelvoDia1Frame* frame =
        openWindow(writeExperiment("many.txt", experimentText(pxc::testing::recordsText(temperatures, columns))));
    DiagramCountLayer* counts = countLayer(frame);
    ASSERT_NE(counts, nullptr);
    ASSERT_EQ(counts->Spots().size(), 120u);
    mpWindow* plot = frame->plotWindow();
    for (const wxSize size : {wxSize(1280, 1024), wxSize(1024, 768)}) {
        frame->SetSize(size);
        wxYield();
        plot->Fit();
        wxClientDC dc(plot);
        const std::vector<DiagramCountLayer::Label> labels = counts->PlaceLabels(dc, *plot);
        // T = 0's two largest clusters: a dot in the plot area's top left corner.
        const wxRect corner(wxPoint(plot->x2p(0) - 30, plot->y2p(200) - 30), wxSize(60, 60));
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                [&](const auto& l) { return l.text == "x2" && corner.Contains(l.box); }))
            << size.x;
        const wxRect area = plot->GetPlotArea();
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const wxRect& box = labels[i].box;
            EXPECT_TRUE(area.Contains(box)) << size.x << " " << labels[i].text;
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(box.Intersects(labels[j].box))
                    << size.x << ": " << labels[i].text << " meets " << labels[j].text;
            for (const double t : temperatures)
                for (const double s : {1.0, 2.0, 3.0, 200.0})
                    EXPECT_FALSE(box.Contains(wxPoint(plot->x2p(t), plot->y2p(s)))) << size.x;
        }
    }
}

// A run of many clusters (here 30001 points, every one alone at the highest
// temperature): the points layer gives each distinct (temperature, size) once, the
// dot of the single points says how many share it, and the dot is drawn.
TEST_F(DiagramTest, ManyClustersAreDrawnOncePerSpot) {
    KelvoDia1Frame* frame =
        openWindow(writeExperiment("exp.txt", experimentText(pxc::testing::manyClusterRecords(30001))));
    KelvoDataSet* points = frame->dataSet();
    int given = 0;
    double x = 0, y = 0;
    points->Rewind();
    while (points->GetNextXY(x, y)) ++given;
    EXPECT_EQ(given, 4);
    DiagramCountLayer* counts = countLayer(frame);
    ASSERT_NE(counts, nullptr);
    ASSERT_EQ(counts->Spots().size(), 1u);
    EXPECT_EQ(counts->Spots()[0].count, 30001);
    mpWindow* plot = frame->plotWindow();
    plot->Fit();
    const wxImage image = plot->RenderBitmap(plot->GetClientSize()).ConvertToImage();
    for (const auto& [t, size] : {std::pair{0.05, 30001.0}, std::pair{0.1, 15000.0}, std::pair{0.15, 1.0}}) {
        const int px = plot->x2p(t), py = plot->y2p(size);
        EXPECT_LT(image.GetRed(px, py) + image.GetGreen(px, py) + image.GetBlue(px, py), 3 * 200)
            << "a dot at T = " << t << ", size " << size;
    }
}

}  // namespace
