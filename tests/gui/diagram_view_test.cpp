// What the diagram shows of its data: every point whole after a fit (on screen, in the
// screenshot and on the printed page), the x axis's labels in every alignment, every
// label of the y axis beside its name, the minor marks of the logarithmic axis, the
// suggestion at T = 0 beside the axis and the points, and the temperature box wide
// enough for its entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "diagram_fixture.h"
#include "diagram_pixels.h"
#include "files/suggestion_fixture.h"
#include "gui/DiagramSuggestion.h"
#include "plot/mpMarker.h"
#include "plot/mpPrintout.h"
#include "plot/mpWindow.h"

using namespace diagram_fixture;
using namespace diagram_pixels;

namespace {

// Records with the points at the corners a diagram must show: T = 0, the highest
// temperature, the largest cluster and clusters of size 1.
const char* const kCornerRecords =
    "0 4\n"
    "0.1 3\n"
    "0.1 1\n"
    "0.2 1\n"
    "0.2 1\n"
    "0.2 1\n"
    "0.2 1\n"
    "[Results 2]\n"
    "1 1 1\n"
    "1 1 2\n"
    "1 1 3\n"
    "1 2 4\n";

// 200 points (mins 15) in two clusters of 100 from T = 0 to 0.1, then all apart: the
// suggestion is T = 0, and the largest size, 100, is a labelled tick at the plot
// area's top on either axis.
const std::string kZeroSuggested = pxc::testing::recordsText(
    {0.0, 0.05, 0.1, 0.15}, {pxc::testing::blocks({100, 100}, 0), pxc::testing::blocks({100, 100}, 0),
                             pxc::testing::blocks({100, 100}, 0), pxc::testing::blocks({}, 200)});

// How far left of the axis a labelled tick and a minor mark reach, in pixels.
constexpr int kTickReach = 4;
constexpr int kMinorReach = 3;

// The rows of the labelled ticks of a y axis drawn left of `column`.
std::vector<int> labelledTickRows(const wxImage& image, int column, int top, int bottom) {
    std::vector<int> rows;
    for (int y = top; y <= bottom; ++y)
        if (isDark(image, column - kTickReach, y) && (rows.empty() || rows.back() < y - 1)) rows.push_back(y);
    return rows;
}

// A mark's red, or its smoothed edge.
bool isRedEdge(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 70 && image.GetBlue(x, y) < 70;
}

// The plot area of a surface of the given size with the window's margins.
Box plotArea(const mpWindow* plot, const wxSize& size) {
    Box area;
    area.add(plot->GetMarginLeft(), plot->GetMarginTop());
    area.add(size.x - plot->GetMarginRight() - 1, size.y - plot->GetMarginBottom() - 1);
    return area;
}

// Every mark lies inside the area without touching its edges: a mark cut by the edge
// would reach it.
void expectMarksWhole(const wxImage& image, const Box& area, const char* where) {
    const Box marks = redPixels(image);
    ASSERT_FALSE(marks.empty()) << where;
    EXPECT_GT(marks.left, area.left) << where;
    EXPECT_GT(marks.top, area.top) << where;
    EXPECT_LT(marks.right, area.right) << where;
    EXPECT_LT(marks.bottom, area.bottom) << where;
}

class DiagramView : public DiagramTest {
protected:
    void SetUp() override {
        DiagramTest::SetUp();
        m_frame = openWindow(writeExperiment("corners.txt", experimentText(kCornerRecords)));
        m_plot = m_frame->plotWindow();
    }
    KelvoDia1Frame* m_frame = nullptr;
    mpWindow* m_plot = nullptr;
};

}  // namespace

TEST_F(DiagramView, FitShowsTheOutermostPointsWholeOnEverySurface) {
    const wxSize window = m_plot->GetClientSize();
    expectMarksWhole(m_plot->RenderBitmap(window).ConvertToImage(), plotArea(m_plot, window), "window");

    // The screenshot keeps the window's view on its own size.
    const wxSize shot(500, 500);
    expectMarksWhole(m_plot->RenderBitmap(shot).ConvertToImage(), plotArea(m_plot, shot), "screenshot");

    // Zoomed in and fitted again: the fit, not the start-up view, leaves the room.
    m_plot->ZoomIn();
    sendMenu(m_frame, mpID_FIT);
    expectMarksWhole(m_plot->RenderBitmap(window).ConvertToImage(), plotArea(m_plot, window), "fit");

    // The printed page: the printout draws onto a page-sized bitmap.
    wxBitmap page(1100, 780, 24);
    wxMemoryDC dc(page);
    mpPrintout printout(m_plot, "Plot print");
    printout.SetDC(&dc);
    printout.SetPageSizePixels(page.GetWidth(), page.GetHeight());
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(96, 96);
    printout.SetPaperRectPixels(wxRect(0, 0, page.GetWidth(), page.GetHeight()));
    ASSERT_TRUE(printout.OnPrintPage(1));
    dc.SelectObject(wxNullBitmap);
    const wxImage printed = page.ConvertToImage();
    const Box marks = redPixels(printed);
    ASSERT_FALSE(marks.empty());
    // The page is scaled from a surface of the window's proportions: its plot area is
    // the margins scaled the same way, so the marks keep clear of the page's edges and
    // of the axis label area below them.
    EXPECT_GT(marks.left, 0);
    EXPECT_LT(marks.right, page.GetWidth() - 1);
    EXPECT_GT(marks.top, 0);
    const int axis = axisRow(printed);
    EXPECT_LT(marks.bottom, axis) << "the lowest marks sit above the x axis";
    // The labels and the name "T" below the axis are on the page.
    EXPECT_GT(darkPixels(printed, axis + 3, page.GetHeight() - 1), 20);
}

TEST_F(DiagramView, XAxisKeepsItsLabelsInEveryAlignment) {
    const wxSize window = m_plot->GetClientSize();
    for (int step = 1; step <= 5; ++step) {
        sendMenu(m_frame, KelvoDia1Frame::ID_ALIGN_X_AXIS);
        const wxImage image = m_plot->RenderBitmap(window).ConvertToImage();
        const int axis = axisRow(image);
        ASSERT_GE(axis, 0) << "step " << step;
        // Labels in a band on one side of the line, right of the y axis (which keeps
        // its start-up place with its own labels in the left margin).
        const int right = m_plot->GetMarginLeft() + 2;
        const int above = darkPixels(image, axis - 30, axis - 2, right);
        const int below = darkPixels(image, axis + 2, axis + 30, right);
        EXPECT_GT(std::max(above, below), 20) << "step " << step << " axis row " << axis;
    }
}

TEST_F(DiagramView, TemperatureBoxShowsItsLongestEntryWhole) {
    wxComboBox* box = m_frame->comboResults();
    int widest = box->GetTextExtent(box->GetValue()).x;
    for (unsigned int i = 0; i < box->GetCount(); ++i)
        widest = std::max(widest, box->GetTextExtent(box->GetString(i)).x);
    EXPECT_GE(box->GetSize().x, box->GetSizeFromTextSize(widest).x);
}

namespace {

class DiagramAxes : public DiagramTest {
protected:
    void SetUp() override {
        DiagramTest::SetUp();
        m_frame = openWindow(writeExperiment("zero.txt", experimentText(kZeroSuggested)));
        m_plot = m_frame->plotWindow();
    }
    wxImage render() { return m_plot->RenderBitmap(m_plot->GetClientSize()).ConvertToImage(); }
    void setLogarithmic(bool on) { sendMenu(m_frame, DiagramSuggestion::ID_LOG_CLUSTER_SIZE, on); }
    // Checks the picture at the start and after each of `steps` uses of an alignment
    // command, with the linear and with the logarithmic axis: check(image, logarithmic,
    // the plot area, the y axis's column).
    template <class Check>
    void eachStepAndAxis(int command, int steps, const Check& check) {
        for (int step = 0; step <= steps; ++step) {
            if (step > 0) sendMenu(m_frame, command);
            for (const bool logarithmic : {false, true}) {
                SCOPED_TRACE(testing::Message() << "step " << step << (logarithmic ? ", log" : ", linear"));
                setLogarithmic(logarithmic);
                const wxImage image = render();
                check(image, logarithmic, m_plot->GetPlotArea(), axisColumn(image));
            }
        }
    }

    KelvoDia1Frame* m_frame = nullptr;
    mpWindow* m_plot = nullptr;
};

// The name "Cluster size" sits above the plot area: every tick of the y axis keeps its
// label, the top one too, with either axis and wherever the x axis lies.
TEST_F(DiagramAxes, EveryTickOfTheYAxisKeepsItsLabelBesideTheName) {
    eachStepAndAxis(KelvoDia1Frame::ID_ALIGN_X_AXIS, 5,
                    [&](const wxImage& image, bool logarithmic, const wxRect& area, int column) {
                        ASSERT_EQ(column, area.x);
                        // The name, on the title row left of the axis.
                        const int titleRow = m_plot->GetTitleRow();
                        ASSERT_GE(titleRow, 0);
                        EXPECT_GT(darkPixels(image, titleRow, titleRow + 10, 0, column - 6), 20);
                        const std::vector<int> ticks =
                            labelledTickRows(image, column, area.GetTop(), area.GetBottom());
                        ASSERT_GE(ticks.size(), 2u);
                        // The top tick is the largest size, 100 (its log10 on the logarithmic axis).
                        EXPECT_NEAR(ticks.front(), m_plot->y2p(logarithmic ? 2.0 : 100.0), 1);
                        for (const int row : ticks)
                            EXPECT_GT(darkPixels(image, row - 4, row + 4, column - 45, column - 6), 5)
                                << "label of row " << row;
                    });
}

// The logarithmic axis marks 2..9 times each decade, shorter than the decades' ticks,
// with tick marks and with grid lines alike.
TEST_F(DiagramAxes, LogarithmicAxisHasMinorMarks) {
    setLogarithmic(true);
    for (const bool grid : {false, true}) {
        if (grid) sendMenu(m_frame, KelvoDia1Frame::ID_TOGGLE_GRID);
        SCOPED_TRACE(grid ? "grid" : "ticks");
        const wxImage image = render();
        const int column = axisColumn(image);
        for (const double size : {2.0, 3.0, 5.0, 9.0, 20.0, 90.0}) {
            const int row = m_plot->y2p(std::log10(size));
            bool marked = false, reachesTick = false;
            for (int y = row - 1; y <= row + 1; ++y) {
                marked = marked || isDark(image, column - kMinorReach, y);
                reachesTick = reachesTick || isDark(image, column - kTickReach, y);
            }
            EXPECT_TRUE(marked) << "a mark at " << size;
            EXPECT_FALSE(reachesTick) << "shorter than a decade's tick at " << size;
        }
        if (grid) continue;  // the decades have grid lines across the plot area instead
        for (const double decade : {1.0, 10.0, 100.0})
            EXPECT_TRUE(isDark(image, column - kTickReach, m_plot->y2p(std::log10(decade)))) << decade;
    }
}

// The suggestion at T = 0 lies on the y axis and on the points there: its dashed line
// is drawn beneath the points and beside the axis, and its label above the plot area,
// on the title row, where no point or count is.
TEST_F(DiagramAxes, SuggestionAtZeroLeavesTheAxisAndThePointsVisible) {
    const mpMarkerX* marker = nullptr;
    for (unsigned i = 0; i < m_plot->CountAllLayers() && !marker; ++i)
        marker = dynamic_cast<const mpMarkerX*>(m_plot->GetLayer(static_cast<int>(i)));
    ASSERT_NE(marker, nullptr);
    ASSERT_EQ(marker->GetX(), 0.0);
    // The y axis at the plot area's left (the start) and through T = 0 (two steps on).
    eachStepAndAxis(KelvoDia1Frame::ID_ALIGN_Y_AXIS, 2,
                    [&](const wxImage& image, bool logarithmic, const wxRect& area, int column) {
                        // The dot of the two clusters of 100 at T = 0, red at its centre.
                        const int dotX = m_plot->x2p(0.0);
                        const int dotY = m_plot->y2p(logarithmic ? 2.0 : 100.0);
                        EXPECT_TRUE(isMarkRed(image, dotX, dotY));
                        EXPECT_TRUE(isMarkRed(image, dotX + 2, dotY));
                        // The axis is whole: black along the area's height but where a dot lies on it.
                        int covered = 0;
                        for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
                            covered += isDark(image, column, y) || isRedEdge(image, column, y) ? 0 : 1;
                        EXPECT_EQ(covered, 0) << "axis column " << column;
                        // The line shows, in a column of its own beside the axis.
                        int lineColumn = -1, blueInArea = 0, blueElsewhere = 0;
                        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
                            for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
                                if (isBlue(image, x, y)) {
                                    ++blueInArea;
                                    if (lineColumn < 0) lineColumn = x;
                                    if (x > lineColumn + 2) ++blueElsewhere;
                                }
                        EXPECT_GT(blueInArea, area.height / 2);
                        EXPECT_GE(std::abs(lineColumn - column), 2);
                        EXPECT_EQ(blueElsewhere, 0) << "the label is not among the points";
                        // The label: blue text on the title row, right of the axis.
                        int label = 0;
                        for (int x = column + 1; x < image.GetWidth(); ++x)
                            for (int y = m_plot->GetTitleRow(); y < area.GetTop(); ++y)
                                label += isBlue(image, x, y) ? 1 : 0;
                        EXPECT_GT(label, 20);
                    });
}

}  // namespace
