// The map window: opened from the diagram window it colours the points by the clusters
// of the chosen temperature and follows a new choice; from the tree window by leaf;
// small clusters grey; a legend; the point under the mouse; no map for a missing or
// changed matrix.
#include <gtest/gtest.h>

#include <cmath>

#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/stopwatch.h>

#include "files/MapClusters.h"
#include "files/tree_fixture.h"
#include "gui/DiagramSuggestion.h"
#include "gui/KelvoDiagram2.h"
#include "gui/MapLayers.h"
#include "gui/MapOfPoints.h"
#include "gui/MapWindow.h"
#include "gui/diagram_fixture.h"
#include "gui/print_checks.h"
#include "plot/mathplot.h"
#include "support/saved_experiment.h"

namespace {

using namespace diagram_fixture;

// Four points of a plane: 1 (0,0), 2 (10,0), 3 (10,1), 4 (0,1).
const char* const kMatrix =
    "0 10 10.04987562112089 1\n"
    "10 0 1 10.04987562112089\n"
    "10.04987562112089 1 0 10\n"
    "1 10.04987562112089 10 0\n";

// Line 3 (mins) is 2: at 0.05 both clusters {1,4} and {2,3} are coloured, at 0.1 only
// {1,2,3}, at 0.15 none.
std::string spmcExperiment(const std::string& matrixPath) {
    pxc::testing::SavedExperiment saved;
    saved.mins = "2";
    saved.matrix = matrixPath;
    saved.records = kRecords;
    return saved.text();
}

KelvoMapFrame* findMapWindow() {
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* map = dynamic_cast<KelvoMapFrame*>(window))
            if (!wxTheApp->IsScheduledForDestruction(map)) return map;
    return nullptr;
}

// The colour drawn at the centre of a point, the plot drawn into a bitmap.
wxColour colourAtPoint(KelvoMapFrame* map, int point) {
    mpWindow* plot = map->plotWindow();
    const wxImage image = plot->RenderBitmap(plot->GetClientSize()).ConvertToImage();
    const int x = plot->x2p(map->pointsLayer()->X(point));
    const int y = plot->y2p(map->pointsLayer()->Y(point));
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

wxPoint pixelOf(KelvoMapFrame* map, int point) {
    return {map->plotWindow()->x2p(map->pointsLayer()->X(point)),
            map->plotWindow()->y2p(map->pointsLayer()->Y(point))};
}

std::vector<wxString> legend(KelvoMapFrame* map) { return map->legendLayer()->Lines(); }

class MapWindowTest : public DiagramTest {};

TEST_F(MapWindowTest, ColoursFollowTheTemperatureChosenInTheDiagram) {
    m_dir.write("m.txt", kMatrix);
    KelvoDia1Frame* diagram = openWindow(writeExperiment("exp.txt", spmcExperiment("m.txt")));
    chooseTemperature(diagram, 0);
    sendMenu(diagram, ID_MAP_OF_POINTS);
    KelvoMapFrame* map = findMapWindow();
    ASSERT_NE(map, nullptr);
    // Both status texts are shown whole, the longest point text included.
    wxStatusBar* bar = map->GetStatusBar();
    const wxString texts[2] = {"Point 99999, cluster 99999, x = -0.558251, y = -1.23457e-05", bar->GetStatusText(1)};
    // As the map opens (before the test gives it its own size below): the window's new width
    // reaches the status bar through the display server, on a busy machine after a while.
    const auto fieldsFit = [&] {
        for (int field = 0; field < 2; ++field) {
            wxRect rect;
            if (!bar->GetFieldRect(field, rect) || rect.width <= bar->GetTextExtent(texts[field]).x) return false;
        }
        return true;
    };
    for (wxStopWatch waited; !fieldsFit() && waited.Time() < 10000;) {
        wxYield();
        wxMilliSleep(10);
    }
    for (int field = 0; field < 2; ++field) {
        wxRect rect;
        ASSERT_TRUE(bar->GetFieldRect(field, rect));
        EXPECT_GT(rect.width, bar->GetTextExtent(texts[field]).x) << texts[field];
    }
    map->SetClientSize(500, 400);
    wxYield();
    EXPECT_EQ(map->GetTitle(), "Map of the points");
    EXPECT_EQ(legend(map), (std::vector<wxString>{"T = 0.050000", "Cluster 1: 2 points", "Cluster 2: 2 points"}));
    // Points 1 and 4 in the first colour, 2 and 3 in the second.
    EXPECT_EQ(colourAtPoint(map, 0), MapPaletteColour(0));
    EXPECT_EQ(colourAtPoint(map, 3), MapPaletteColour(0));
    EXPECT_EQ(colourAtPoint(map, 1), MapPaletteColour(1));
    EXPECT_EQ(colourAtPoint(map, 2), MapPaletteColour(1));

    chooseTemperature(diagram, 1);  // {1,2,3} and {4}: the single point is grey
    EXPECT_EQ(legend(map), (std::vector<wxString>{"T = 0.100000", "Cluster 1: 3 points",
                                                  "1 point in 1 cluster of fewer than 2"}));
    EXPECT_EQ(colourAtPoint(map, 1), MapPaletteColour(0));
    EXPECT_EQ(colourAtPoint(map, 3), MapGrey());

    chooseTemperature(diagram, 2);  // every point alone
    EXPECT_EQ(legend(map), (std::vector<wxString>{"T = 0.150000", "4 points in 4 clusters of fewer than 2"}));
    EXPECT_EQ(colourAtPoint(map, 0), MapGrey());

    // The stable clusters across temperatures, while the diagram shows them: {1,2,3}
    // lasts from 0.1 (it takes point 1 from {1,4}, which keeps too few points).
    sendMenu(diagram, DiagramSuggestion::ID_STABLE_CLUSTERS, true);
    EXPECT_EQ(legend(map), (std::vector<wxString>{"Stable clusters across temperatures", "Cluster 1: 3 points",
                                                  "1 point"}));
    EXPECT_EQ(colourAtPoint(map, 2), MapPaletteColour(0));
    EXPECT_EQ(colourAtPoint(map, 3), MapGrey());
    sendMenu(diagram, DiagramSuggestion::ID_STABLE_CLUSTERS, false);
    EXPECT_EQ(legend(map)[0], "T = 0.150000");

    // The share held and the point under the mouse.
    EXPECT_EQ(map->GetStatusBar()->GetStatusText(1), "The two axes hold 100.0% of the distance structure.");
    const wxString hover = map->DescribePointAt(pixelOf(map, 2) + wxPoint(2, 1));
    EXPECT_TRUE(hover.StartsWith("Point 3, cluster 3, x = ")) << hover;
    EXPECT_EQ(map->DescribePointAt(wxPoint(0, 0)), "");

    // The legend keeps away from the plot's borders.
    mpWindow* plot = map->plotWindow();
    plot->RenderBitmap(plot->GetClientSize());
    const wxRect box(map->legendLayer()->GetPosition(), map->legendLayer()->GetSize());
    EXPECT_GE(box.x, 4);
    EXPECT_LE(box.GetRight(), plot->GetClientSize().x - 1 - 4);
}

TEST_F(MapWindowTest, AMapOpensOnTheSuggestedTemperatureAndClosingTheDiagramLeavesItWhole) {
    m_dir.write("m.txt", kMatrix);
    KelvoDia1Frame* diagram = openWindow(writeExperiment("exp.txt", spmcExperiment("m.txt")));
    sendMenu(diagram, ID_MAP_OF_POINTS);
    KelvoMapFrame* map = findMapWindow();
    ASSERT_NE(map, nullptr);
    // The diagram starts on its suggested temperature, so the map is coloured at once.
    EXPECT_EQ(legend(map), (std::vector<wxString>{"T = 0.050000", "Cluster 1: 2 points", "Cluster 2: 2 points"}));
    diagram->Destroy();
    wxYield();
    map->ShowClusters({1, 1, 2, 2}, "again");
    EXPECT_EQ(legend(map).size(), 3u);
}

TEST_F(MapWindowTest, MissingOrChangedMatrixGivesAMessageAndNoMap) {
    const std::string gone = m_dir.path + "/gone.txt";
    KelvoDia1Frame* diagram = openWindow(writeExperiment("exp.txt", spmcExperiment(gone)));
    wxTEST_DIALOG(sendMenu(diagram, ID_MAP_OF_POINTS),
                  ExpectMessage("The map of the points cannot be drawn:\nThe matrix file of the experiment, " +
                                gone + ", cannot be opened."));
    EXPECT_EQ(findMapWindow(), nullptr);

    const std::string five = m_dir.write("five.txt", "0 1 1 1 1\n1 0 1 1 1\n1 1 0 1 1\n1 1 1 0 1\n1 1 1 1 0\n");
    KelvoDia1Frame* changed = openWindow(writeExperiment("exp5.txt", spmcExperiment(five)));
    wxTEST_DIALOG(sendMenu(changed, ID_MAP_OF_POINTS),
                  ExpectMessage("The map of the points cannot be drawn:\nThe matrix file " + five +
                                " has 5 rows, but the run clustered 4 points: the matrix was changed since the run."));
    EXPECT_EQ(findMapWindow(), nullptr);
}

TEST_F(MapWindowTest, TreeWindowColoursByLeaf) {
    // Twelve points on a line, two to a leaf; mins 2 colours all six leaves.
    std::string matrix;
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < 12; ++j) matrix += (j ? " " : "") + std::to_string(std::abs(i - j));
        matrix += "\n";
    }
    m_dir.write("line.txt", matrix);
    const std::string path = m_dir.write(
        "tree.txt", [] {
            pxc::testing::SavedExperiment saved = tree_fixture::treeInput();
            saved.mins = "2";
            saved.matrix = "line.txt";
            saved.records = tree_fixture::kThreeLevels;
            return saved.text();
        }());
    auto* tree = new KelvoDia2Frame(nullptr, path);
    tree->Show();
    wxYield();
    ASSERT_NE(tree->GetMenuBar()->FindMenuItem("View", "Map of the points"), wxNOT_FOUND);
    sendMenu(tree, ID_MAP_OF_POINTS);
    KelvoMapFrame* map = findMapWindow();
    ASSERT_NE(map, nullptr);
    const std::vector<wxString> lines = legend(map);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Leaves of the clustering tree");
    EXPECT_EQ(lines[1], "Cluster 12: 2 points");  // by number: 12, 21, 111, 112, 221, 222
    EXPECT_EQ(lines[6], "Cluster 222: 2 points");
    map->SetClientSize(600, 300);
    wxYield();
    EXPECT_EQ(colourAtPoint(map, 4), MapPaletteColour(0));   // point 5, leaf 12
    EXPECT_EQ(colourAtPoint(map, 11), MapPaletteColour(5));  // point 12, leaf 222
}

// The map's screenshot shows the map at its size on the screen, asks before replacing a
// file and never writes over the experiment; its preview is a frame of its own.
TEST_F(MapWindowTest, ScreenshotAndPreview) {
    m_dir.write("m.txt", kMatrix);
    const std::string experiment = writeExperiment("exp.txt", spmcExperiment("m.txt"));
    KelvoDia1Frame* diagram = openWindow(experiment);
    sendMenu(diagram, ID_MAP_OF_POINTS);
    KelvoMapFrame* map = findMapWindow();
    ASSERT_NE(map, nullptr);

    const std::string path = m_dir.path + "/map.png";
    FileDialogSeen seen;
    wxTEST_DIALOG(sendMenu(map, KelvoMapFrame::ID_SAVE_SCREENSHOT), ExpectFileDialog(wxString::FromUTF8(path), &seen));
    EXPECT_EQ(seen.message, "Save a screenshot");
    EXPECT_EQ(seen.wildcard, "PNG image (*.png)|*.png|JPEG image (*.jpg)|*.jpeg;*.jpg|BMP image (*.bmp)|*.bmp");
    EXPECT_TRUE(seen.style & wxFD_SAVE);
    EXPECT_TRUE(seen.style & wxFD_OVERWRITE_PROMPT);
    wxImage image;
    ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetSize(), map->plotWindow()->GetClientSize());

    const std::string before = pxc::testing::readFile(experiment);
    wxTEST_DIALOG(sendMenu(map, KelvoMapFrame::ID_SAVE_SCREENSHOT), ExpectFileDialog(wxString::FromUTF8(experiment)),
                  ExpectMessage(wxString::FromUTF8(experiment + " is the experiment file itself; choose another file")));
    EXPECT_EQ(pxc::testing::readFile(experiment), before);

    sendMenu(map, KelvoMapFrame::ID_PRINT_PREVIEW);
    ExpectPreviewFrame("Print Map", map);
}

// The four points of kMatrix as a feature table, and a neighbour graph made of it
// (k = 1) that names it by its file name: a graph's map comes from these features.
const char* const kFeatures = "x,y\n0,0\n10,0\n10,1\n0,1\n";
std::string graphFile(const std::string& table) {
    return "PXC neighbour graph\nformat 1\npoints 4\nneighbours 1\nmetric euclidean\nstandardized no\n"
           "columns all\nsearch exact\nsource " + table + "\n4 1\n3 1\n2 1\n1 1\n";
}

// A run on a neighbour graph: the map is drawn from the graph's feature table (found
// beside the graph), the same picture as the matrix of those points gives, and says so.
TEST_F(MapWindowTest, AGraphRunIsMappedFromItsFeatures) {
    m_dir.write("pts.csv", kFeatures);
    m_dir.write("g.txt", graphFile("pts.csv"));
    KelvoDia1Frame* diagram = openWindow(writeExperiment("exp.txt", spmcExperiment("g.txt")));
    chooseTemperature(diagram, 0);
    sendMenu(diagram, ID_MAP_OF_POINTS);
    KelvoMapFrame* map = findMapWindow();
    ASSERT_NE(map, nullptr);
    map->SetClientSize(500, 400);
    wxYield();
    EXPECT_EQ(map->GetStatusBar()->GetStatusText(1),
              "The two axes hold 100.0% of the distance structure. Drawn from the features of " + m_dir.path +
                  "/pts.csv (principal components).");
    EXPECT_EQ(legend(map), (std::vector<wxString>{"T = 0.050000", "Cluster 1: 2 points", "Cluster 2: 2 points"}));
    EXPECT_EQ(colourAtPoint(map, 0), MapPaletteColour(0));
    EXPECT_EQ(colourAtPoint(map, 2), MapPaletteColour(1));
    // Point 1 (0,0) and point 2 (10,0) lie 10 apart on the map.
    EXPECT_NEAR(std::hypot(map->pointsLayer()->X(0) - map->pointsLayer()->X(1),
                           map->pointsLayer()->Y(0) - map->pointsLayer()->Y(1)),
                10.0, 1e-9);
}

TEST_F(MapWindowTest, AGraphWithoutItsTableGivesAMessageAndNoMap) {
    const std::string graph = m_dir.write("g.txt", graphFile("gone.csv"));
    KelvoDia1Frame* diagram = openWindow(writeExperiment("exp.txt", spmcExperiment(graph)));
    wxTEST_DIALOG(sendMenu(diagram, ID_MAP_OF_POINTS),
                  ExpectMessage("The map of the points cannot be drawn:\nThe map of a neighbour graph is drawn from "
                                "the features it was made of, but its table gone.csv cannot be found (as named, nor "
                                "beside " + graph + ")"));
    EXPECT_EQ(findMapWindow(), nullptr);
}

// A map of many points is painted as an image: every point in its cluster's colour,
// the clusters over the grey points, a point far from the others drawn all the same.
TEST_F(MapWindowTest, ManyPointsArePaintedEachInItsColour) {
    const int n = MapPointsLayer::kRasterFrom + 5000;
    KelvoMapFrame::Content content;
    content.mins = 2;
    content.map.x.resize(n);
    content.map.y.resize(n);
    std::vector<long long> clusters(n);
    for (int i = 0; i < n; ++i) {
        // Three groups: points 3k on a disc around (0,0) in cluster 1, 3k + 1 around
        // (100,0) in cluster 2, 3k + 2 around (50,-80) alone (grey), below the legend.
        const double angle = 0.001 * i;
        const double radius = 10.0 * (i % 97) / 97;
        const double centres[3][2] = {{0, 0}, {100, 0}, {50, -80}};
        content.map.x[i] = centres[i % 3][0] + radius * std::cos(angle);
        content.map.y[i] = centres[i % 3][1] + radius * std::sin(angle);
        clusters[i] = i % 3 == 2 ? 3 + i : 1 + i % 3;
    }
    content.map.x[n - 1] = 200;  // alone, far to the right: in no cluster
    content.map.y[n - 1] = -40;
    clusters[n - 1] = 0;
    auto* map = new KelvoMapFrame(content);
    map->Show();
    map->SetClientSize(500, 400);
    wxYield();
    map->plotWindow()->Fit();
    map->ShowClusters(clusters, "many");
    EXPECT_EQ(legend(map)[1], "Cluster 1: 8333 points");
    EXPECT_EQ(colourAtPoint(map, 0), MapPaletteColour(0));
    EXPECT_EQ(colourAtPoint(map, 3 * 97 + 1), MapPaletteColour(1));
    EXPECT_EQ(colourAtPoint(map, 2), MapGrey());
    EXPECT_EQ(colourAtPoint(map, n - 1), MapGrey());
    // Nothing is painted where no point lies.
    mpWindow* plot = map->plotWindow();
    const wxImage image = plot->RenderBitmap(plot->GetClientSize()).ConvertToImage();
    const int emptyX = plot->x2p(150);
    const int emptyY = plot->y2p(-70);
    EXPECT_EQ(wxColour(image.GetRed(emptyX, emptyY), image.GetGreen(emptyX, emptyY), image.GetBlue(emptyX, emptyY)),
              *wxWHITE);
    map->Destroy();
}

TEST(MapClusters, ColoursGoToClustersOfAtLeastMinsInTheOrderOfTheirNumbers) {
    const pxc::MapClusters grouped = pxc::groupForMap({7, 3, 3, 0, 7, 9, 3, 7}, 2);
    ASSERT_EQ(grouped.coloured.size(), 2u);
    EXPECT_EQ(grouped.coloured[0].cluster, 3);
    EXPECT_EQ(grouped.coloured[0].size, 3);
    EXPECT_EQ(grouped.coloured[1].cluster, 7);
    EXPECT_EQ(grouped.colourOfPoint, (std::vector<int>{1, 0, 0, -1, 1, -1, 0, 1}));
    EXPECT_EQ(grouped.smallClusters, 1);  // cluster 9; point 4 belongs to none
    EXPECT_EQ(grouped.greyPoints, 2);
}

TEST(MapPalette, EightColoursThenOtherMarks) {
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < i; ++j) EXPECT_NE(MapPaletteColour(i), MapPaletteColour(j));
    EXPECT_EQ(MapPaletteColour(9), MapPaletteColour(1));
    EXPECT_EQ(MapMarkShape(3), MapMark::Circle);
    EXPECT_EQ(MapMarkShape(9), MapMark::Square);
    for (int i = 0; i < 8; ++i) EXPECT_NE(MapPaletteColour(i), MapGrey());
}

}  // namespace
