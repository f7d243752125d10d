// What the plot window draws: screenshots in each image type, points in their
// pen's colour, axes where their alignment puts them, grid lines, the coordinates
// box and the printout.
#include "plot/plot_test_support.h"
#include "support/scratch_dir.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/cmndata.h>
#include <wx/log.h>
#include <wx/print.h>

namespace {

// The diagram's layout: margins top 0, right 0, bottom 50, left 100. On a
// 500 x 500 surface the plot area is x 100..500, y 0..450, so world (x, y) of the
// unit box lies at pixel (100 + 400 x, 450 - 450 y).
const std::vector<std::pair<double, double>> kPoints{{0.25, 0.5}, {0.75, 0.25}, {0.5, 0.75}};
const wxPoint kPixels[] = {{200, 225}, {400, 338}, {300, 112}};

std::string leadingBytes(const std::string& path, size_t count) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes(count, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<size_t>(file.gcount()));
    return bytes;
}

class PlotDrawingTest : public PlotFrameTest {
protected:
    void SetUp() override {
        PlotFrameTest::SetUp();
        plot->SetMargins(0, 0, 50, 100);
        plot->AddLayer(new TestPoints(kPoints, {0.0, 1.0, 0.0, 1.0}));
        plot->Fit();
    }
};

// Finds the one row (or column) of an image that is dark along most of the span.
int darkLine(const wxImage& image, bool horizontal, int spanStart, int spanEnd) {
    const int lines = horizontal ? image.GetHeight() : image.GetWidth();
    int found = -1;
    for (int line = 0; line < lines; ++line) {
        int dark = 0;
        for (int along = spanStart; along < spanEnd; ++along)
            dark += horizontal ? isDark(image, along, line) : isDark(image, line, along);
        if (dark < 0.9 * (spanEnd - spanStart)) continue;
        if (found >= 0) return -2;  // more than one: not an axis alone
        found = line;
    }
    return found;
}

}  // namespace

TEST_F(PlotDrawingTest, ScreenshotHasRedPointsInEachImageType) {
    pxc::testing::ScratchDir folder;
    const struct {
        wxBitmapType type;
        const char* name;
        std::string magic;
    } cases[] = {
        {wxBITMAP_TYPE_BMP, "plot.bmp", "BM"},
        {wxBITMAP_TYPE_PNG, "plot.png", "\x89PNG"},
        {wxBITMAP_TYPE_JPEG, "plot.jpg", "\xFF\xD8\xFF"},
        {wxBITMAP_TYPE_BMP, "plot.gif", "BM"},  // the name does not choose the type
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file(c.name);
        ASSERT_TRUE(plot->SaveScreenshot(path, c.type, wxSize(500, 500), false));
        EXPECT_EQ(leadingBytes(path, c.magic.size()), c.magic);
        wxImage image;
        ASSERT_TRUE(image.LoadFile(path, c.type));
        ASSERT_EQ(image.GetSize(), wxSize(500, 500));
        for (const wxPoint& pixel : kPixels) {
            EXPECT_TRUE(isRed(image, pixel.x, pixel.y)) << pixel.x << "," << pixel.y;
            EXPECT_TRUE(isRed(image, pixel.x + 2, pixel.y - 2));  // a mark, not a pixel
            EXPECT_TRUE(isWhite(image, pixel.x + 12, pixel.y));
        }
        EXPECT_TRUE(isWhite(image, 50, 100));  // left margin: no axes added here
    }
}

TEST_F(PlotDrawingTest, ScreenshotFitFlagAndWindowViewStayApart) {
    plot->ZoomIn(wxPoint(plot->x2p(0.25), plot->y2p(0.5)));
    plot->ZoomIn(wxPoint(plot->x2p(0.25), plot->y2p(0.5)));
    const pxc::WorldRect zoomed = plot->GetView().visibleArea();
    const int screenWidth = plot->GetScrX();

    // Without fit the image shows the zoomed area, in which only the point zoomed
    // about is left, at its old place relative to the plot area.
    const wxImage asShown = plot->RenderBitmap(wxSize(500, 500), false).ConvertToImage();
    const wxImage fitted = plot->RenderBitmap(wxSize(500, 500), true).ConvertToImage();
    EXPECT_TRUE(isRed(asShown, kPixels[0].x, kPixels[0].y));
    EXPECT_FALSE(isRed(asShown, kPixels[1].x, kPixels[1].y));
    EXPECT_FALSE(isRed(asShown, kPixels[2].x, kPixels[2].y));
    for (const wxPoint& pixel : kPixels) EXPECT_TRUE(isRed(fitted, pixel.x, pixel.y));

    // Neither changes what the window itself shows.
    const pxc::WorldRect after = plot->GetView().visibleArea();
    EXPECT_DOUBLE_EQ(after.xMin, zoomed.xMin);
    EXPECT_DOUBLE_EQ(after.yMax, zoomed.yMax);
    EXPECT_EQ(plot->GetScrX(), screenWidth);
}

TEST_F(PlotDrawingTest, ScreenshotFailuresReturnFalse) {
    pxc::testing::ScratchDir folder;
    wxLogNull quiet;  // wxImage's own error messages would open dialogs
    EXPECT_FALSE(plot->SaveScreenshot(folder.file("missing/plot.png"), wxBITMAP_TYPE_PNG,
                                      wxSize(500, 500)));
    EXPECT_FALSE(plot->SaveScreenshot(folder.file("plot.tif"), wxBITMAP_TYPE_ANY,
                                      wxSize(500, 500)));
    EXPECT_FALSE(plot->SaveScreenshot(folder.file("plot.png"), wxBITMAP_TYPE_PNG, wxSize(0, 5)));
    // Without a size the window's own size is taken.
    const std::string path = folder.file("window.png");
    ASSERT_TRUE(plot->SaveScreenshot(path, wxBITMAP_TYPE_PNG));
    wxImage image(path, wxBITMAP_TYPE_PNG);
    EXPECT_EQ(image.GetSize(), plot->GetClientSize());
}

TEST_F(PlotDrawingTest, PointsStayInsideThePlotAreaUnlessAllowedOut) {
    // A point on the left edge of the data: half its mark lies over the margin.
    plot->DelAllLayers(true);
    auto* edge = new TestPoints({{0.0, 0.5}}, {0.0, 1.0, 0.0, 1.0});
    plot->AddLayer(edge);
    plot->Fit();
    for (const bool outside : {false, true}) {
        edge->SetDrawOutsideMargins(outside);
        const wxImage image = plot->RenderBitmap(wxSize(500, 500)).ConvertToImage();
        EXPECT_TRUE(isRed(image, 102, 225));
        EXPECT_EQ(isRed(image, 98, 225), outside);
    }
    edge->SetVisible(false);
    EXPECT_FALSE(isRed(plot->RenderBitmap(wxSize(500, 500)).ConvertToImage(), 102, 225));
}

TEST_F(PlotDrawingTest, AxesLieWhereTheirAlignmentFlagsSay) {
    // Margins on all sides and a world range with 0 inside make every place distinct.
    plot->DelAllLayers(true);
    plot->SetMargins(70, 70, 70, 70);
    plot->Fit(-1.0, 3.0, -1.0, 3.0);
    const int size = 500;
    const int near = 70;
    const int far = size - 70;
    const int zero = near + (far - near) / 4;  // the pixel of world 0 on either axis

    const struct {
        int flags;
        int place;
    } cases[] = {{mpALIGN_BORDER_BOTTOM, size - 1}, {mpALIGN_BOTTOM, far},
                 {mpALIGN_CENTER, size - zero}, {mpALIGN_TOP, near},
                 {mpALIGN_BORDER_TOP, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        auto* scaleX = new mpScaleX(wxEmptyString, c.flags, true, mpX_NORMAL);
        plot->AddLayer(scaleX);
        const int expectedRow = c.place;
        for (const bool outside : {true, false}) {
            scaleX->SetDrawOutsideMargins(outside);
            const wxImage image = plot->RenderBitmap(wxSize(size, size)).ConvertToImage();
            EXPECT_EQ(darkLine(image, true, near, far), expectedRow);
            // Kept inside the margins, the axis line ends at the plot area.
            EXPECT_EQ(isDark(image, 10, expectedRow), outside);
        }
        plot->DelLayer(scaleX, true);
    }

    // The same flag values put the y axis at the left border (4), the plot area's
    // left (2), x = 0 (1), the plot area's right (0) and the right border (5).
    const struct {
        int flags;
        int column;
    } columns[] = {{mpALIGN_BORDER_LEFT, 0}, {mpALIGN_LEFT, near}, {mpALIGN_CENTER, zero},
                   {mpALIGN_RIGHT, far}, {mpALIGN_BORDER_RIGHT, size - 1}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.flags);
        auto* scaleY = new mpScaleY(wxEmptyString, c.flags, true);
        plot->AddLayer(scaleY);
        const wxImage image = plot->RenderBitmap(wxSize(size, size)).ConvertToImage();
        EXPECT_EQ(darkLine(image, false, near, far), c.column);
        plot->DelLayer(scaleY, true);
    }
}

TEST_F(PlotDrawingTest, GridLinesCrossThePlotAreaOnlyWithoutTicks) {
    plot->DelAllLayers(true);
    plot->Fit(-10.0, 10.0, -10.0, 10.0);
    auto* scaleX = new mpScaleX("T", mpALIGN_BOTTOM, true, mpX_NORMAL);
    auto* scaleY = new mpScaleY("Cluster size", mpALIGN_LEFT, true);
    plot->AddLayer(scaleX);
    plot->AddLayer(scaleY);
    const int row = 225;     // world y = 0 on the 500 x 500 surface
    const int column = 300;  // world x = 0
    const auto darkNear = [](const wxImage& image, int x, int y, bool alongRow) {
        for (int step = 0; step < 4; ++step)  // dotted lines leave gaps
            if (isDark(image, alongRow ? x + step : x, alongRow ? y : y + step)) return true;
        return false;
    };
    for (const bool ticks : {true, false, true}) {
        scaleX->SetTicks(ticks);
        scaleY->SetTicks(ticks);
        EXPECT_EQ(scaleX->GetTicks(), ticks);
        const wxImage image = plot->RenderBitmap(wxSize(500, 500)).ConvertToImage();
        // Away from the axes, a grid line crosses the middle of the plot area.
        EXPECT_EQ(darkNear(image, 420, row, true), !ticks);
        EXPECT_EQ(darkNear(image, column, 60, false), !ticks);
    }
}

TEST_F(PlotDrawingTest, ColourThemePaintsBackgroundAndAxes) {
    auto* scaleX = new mpScaleX("T", mpALIGN_BOTTOM, true, mpX_NORMAL);
    plot->AddLayer(scaleX);
    plot->SetColourTheme(*wxBLACK, *wxWHITE, wxColour(0, 200, 0));
    EXPECT_EQ(plot->GetAxesColour(), wxColour(0, 200, 0));
    const wxImage image = plot->RenderBitmap(wxSize(500, 500)).ConvertToImage();
    EXPECT_EQ(image.GetRed(450, 300), 0);  // background
    EXPECT_EQ(image.GetGreen(450, 300), 0);
    EXPECT_EQ(image.GetGreen(450, 450), 200);  // the x axis at the plot area's bottom
    EXPECT_EQ(image.GetRed(450, 450), 0);
    EXPECT_TRUE(isRed(image, kPixels[0].x, kPixels[0].y));  // data keep their pen
}

TEST_F(PlotDrawingTest, CoordinatesBoxShowsTheWorldPointUnderTheMouse) {
    auto* info = new mpInfoCoords(wxRect(80, 20, 10, 10), wxBrush(wxColour(200, 200, 200)));
    plot->AddLayer(info);
    EXPECT_FALSE(info->HasBBox());
    EXPECT_EQ(info->GetLabel(), "");

    // The window's plot area is 300 x 250 pixels for the unit box, so a pixel
    // is worth three decimals.
    ASSERT_EQ(plot->GetPlotArea(), wxRect(100, 0, 300, 250));
    sendMouse(plot, wxEVT_MOTION, wxPoint(250, 200));
    EXPECT_EQ(info->GetLabel(), "x = 0.500\ny = 0.200");

    // Hidden, the box still follows the mouse but is not drawn.
    info->SetVisible(false);
    sendMouse(plot, wxEVT_MOTION, wxPoint(plot->x2p(0.75), plot->y2p(1.0)));
    EXPECT_TRUE(info->GetLabel().StartsWith("x = 0.75"));

    // Visible, it sits at 80 % and 20 % of the surface, in its grey brush, and the
    // mouse drags it without zooming.
    info->SetVisible(true);
    const wxImage image = plot->RenderBitmap(wxSize(500, 500)).ConvertToImage();
    plot->RenderBitmap(plot->GetClientSize());  // places the box as on the window
    const wxPoint corner = info->GetPosition();
    EXPECT_EQ(image.GetRed(402, 102), 200);
    EXPECT_EQ(image.GetBlue(402, 102), 200);
    const pxc::WorldRect before = plot->GetView().visibleArea();
    sendMouse(plot, wxEVT_LEFT_DOWN, corner + wxPoint(3, 3));
    sendMouse(plot, wxEVT_MOTION, corner + wxPoint(-27, 23), 0, wxMOUSE_BTN_LEFT);
    sendMouse(plot, wxEVT_LEFT_UP, corner + wxPoint(-27, 23));
    EXPECT_EQ(info->GetPosition(), corner + wxPoint(-30, 20));
    EXPECT_DOUBLE_EQ(plot->GetView().visibleArea().xMin, before.xMin);
}

// A landscape page at twice the logical resolution of the drawing.
const wxSize kPage(1600, 1130);

// The page a printout prints on white paper, as an image.
wxImage printPage(mpPrintout& printout) {
    wxBitmap bitmap(kPage, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout.SetDC(&dc);
    printout.SetPageSizePixels(kPage.x, kPage.y);
    printout.SetPaperRectPixels(wxRect(kPage));
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(96, 96);
    EXPECT_TRUE(printout.OnPrintPage(1));
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

TEST_F(PlotDrawingTest, PrintoutDrawsThePlotScaledToThePage) {
    mpPrintout printout(plot, "Plot print");
    EXPECT_EQ(printout.GetTitle(), "Plot print");
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 1);

    const wxImage image = printPage(printout);
    // The page is laid out 800 units wide: margins 100 and 50 units, scaled by 2.
    const double scale = kPage.x / 800.0;
    const double areaHeight = kPage.y / scale - 50;
    for (const auto& [x, y] : kPoints) {
        const int px = static_cast<int>(scale * (100 + 700 * x));
        const int py = static_cast<int>(scale * (areaHeight * (1 - y)));
        EXPECT_TRUE(isRed(image, px, py)) << x << "," << y;
    }
    EXPECT_FALSE(printout.OnPrintPage(2));
}

// A caption (the experiment's file) is printed on a line of its own below the plot,
// which keeps its place above it; without one nothing is written there.
TEST_F(PlotDrawingTest, PrintoutCaptionTakesALineBelowThePlot) {
    const auto darkInLastLine = [](const wxImage& image) {
        int dark = 0;
        const int line = static_cast<int>(24 * kPage.x / 800.0);  // 24 units at the page's scale
        for (int y = image.GetHeight() - line; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth() / 2; ++x)
                if (image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100) ++dark;
        return dark;
    };
    mpPrintout plain(plot, "Plot print");
    EXPECT_EQ(plain.Caption(), "");
    EXPECT_EQ(darkInLastLine(printPage(plain)), 0);
    mpPrintout captioned(plot, "Plot print", "Experiment: spmc_four_groups.txt");
    EXPECT_EQ(captioned.Caption(), "Experiment: spmc_four_groups.txt");
    const wxImage withCaption = printPage(captioned);
    EXPECT_GT(darkInLastLine(withCaption), 20);
    // The plot's points still lie above the caption's line.
    const double scale = kPage.x / 800.0;
    const double areaHeight = kPage.y / scale - 24 - 50;
    for (const auto& [x, y] : kPoints)
        EXPECT_TRUE(isRed(withCaption, static_cast<int>(scale * (100 + 700 * x)),
                          static_cast<int>(scale * (areaHeight * (1 - y))))) << x << "," << y;
}

// Opens the preview's page rendering, which print preview windows call.
class RenderablePreview : public wxPrintPreview {
public:
    using wxPrintPreview::wxPrintPreview;
    bool Render(wxBitmap& bitmap) { return RenderPageIntoBitmap(bitmap, 1); }
};

TEST_F(PlotDrawingTest, PrintPreviewShowsThePlotOnALandscapePage) {
    wxPrintData printData;
    printData.SetOrientation(wxLANDSCAPE);
    wxPrintDialogData dialogData(printData);
    RenderablePreview preview(new mpPrintout(plot, "preview"), new mpPrintout(plot, "print"),
                              &dialogData);
    ASSERT_TRUE(preview.IsOk());
    EXPECT_EQ(preview.GetMaxPage(), 1);
    preview.SetZoom(50);
    wxBitmap bitmap(800, 600, 24);
    ASSERT_TRUE(preview.Render(bitmap));
    const wxImage image = bitmap.ConvertToImage();
    // The page is laid out 800 units wide with the window's left margin of 100
    // units, so the points lie at 34 %, 56 % and 78 % of the page's width.
    int marks[3] = {0, 0, 0};
    int inMargin = 0;
    for (int x = 0; x < image.GetWidth(); ++x) {
        const double across = double(x) / image.GetWidth();
        for (int y = 0; y < image.GetHeight(); ++y) {
            if (!isRed(image, x, y)) continue;
            if (across < 100.0 / 800)
                ++inMargin;
            else
                ++marks[across < 0.45 ? 0 : across < 0.67 ? 1 : 2];
        }
    }
    for (int count : marks) EXPECT_GT(count, 0);
    EXPECT_EQ(inMargin, 0);
}

TEST_F(PlotDrawingTest, DemoClusterSizeDiagram) {
    // A diagram like a run's on 300 points in three groups of 150, 100 and 50:
    // one cluster at low temperatures, the three groups in the middle range
    // (with a few points breaking away), many small clusters at high ones.
    std::vector<std::pair<double, double>> points;
    const double tMax = 0.15;
    for (int step = 0; step < 30; ++step) {
        const double t = 0.005 * (step + 1);
        const auto sizesAt = [](int step) -> std::vector<double> {
            if (step < 8) return {300};
            if (step < 20) {
                const int strays = step - 8;
                return {150.0 - strays, 100.0 - strays / 2, 50.0 - strays / 3};
            }
            const int heat = step - 19;
            return {std::max(2.0, 120.0 - 25 * heat), std::max(2.0, 80.0 - 20 * heat),
                    std::max(1.0, 30.0 - 8 * heat), 12.0 - heat / 2, 6, 4};
        };
        const std::vector<double> sizes = sizesAt(step);
        double used = 0;
        for (double size : sizes) used += size;
        for (double size : sizes) points.emplace_back(t, size);
        // The rest of the 300 points are single-point clusters; one mark at size 1
        // stands for all of them, as the points coincide.
        if (used < 300) points.emplace_back(t, 1);
    }
    const double maxSize = 300;
    plot->DelAllLayers(true);
    auto* scaleX = new mpScaleX("T", mpALIGN_BOTTOM, true, mpX_NORMAL);
    auto* scaleY = new mpScaleY("Cluster size", mpALIGN_LEFT, true);
    const wxFont font(11, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    for (mpLayer* scale : {static_cast<mpLayer*>(scaleX), static_cast<mpLayer*>(scaleY)}) {
        scale->SetFont(font);
        scale->SetDrawOutsideMargins(false);
        plot->AddLayer(scale);
    }
    plot->AddLayer(new TestPoints(points, {0.0, tMax, 0.0, maxSize}));
    auto* info = new mpInfoCoords(wxRect(80, 20, 10, 10), wxBrush(wxColour(200, 200, 200)));
    plot->AddLayer(info);
    info->SetVisible(false);
    plot->Fit();

    pxc::testing::ScratchDir folder;
    const char* demoPath = std::getenv("PXC_PLOT_DEMO");  // set to refresh docs/images
    const std::string path = demoPath != nullptr ? demoPath : folder.file("plot-demo.png");
    ASSERT_TRUE(plot->SaveScreenshot(path, wxBITMAP_TYPE_PNG, wxSize(500, 500), false));
    wxImage image(path, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(image.IsOk());
    // The single cluster of the lowest temperature sits on the top edge.
    EXPECT_TRUE(isRed(image, static_cast<int>(100 + 400 * 0.005 / tMax), 2));
}

TEST_F(PlotDrawingTest, WindowPaintsWithAndWithoutDoubleBuffer) {
    for (const bool buffered : {true, false}) {
        plot->EnableDoubleBuffer(buffered);
        plot->UpdateAll();
        plot->Update();
        settle();
        const wxSize client = plot->GetClientSize();
        const wxPoint origin = plot->ClientToScreen(wxPoint(0, 0));
        wxBitmap bitmap(client, 24);
        wxMemoryDC memory(bitmap);
        wxScreenDC screen;
        memory.Blit(0, 0, client.x, client.y, &screen, origin.x, origin.y);
        memory.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        EXPECT_TRUE(isRed(image, plot->x2p(0.25), plot->y2p(0.5))) << buffered;
        EXPECT_TRUE(isWhite(image, plot->x2p(0.25) + 12, plot->y2p(0.5))) << buffered;
    }
}
