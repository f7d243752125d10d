// What the diagram shows of its data: every point whole after a fit (on screen, in the
// screenshot and on the printed page), the x axis's labels in every alignment, and the
// temperature box wide enough for its entries.
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "diagram_fixture.h"
#include "plot/mpPrintout.h"
#include "plot/mpWindow.h"

using namespace diagram_fixture;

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

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty while right < left
    bool empty() const { return right < left; }
    void add(int x, int y) {
        if (empty()) {
            left = right = x;
            top = bottom = y;
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

// The pixels of the diagram's marks (pure red) within a rectangle of the image.
Box redPixels(const wxImage& image) {
    Box box;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 0)
                box.add(x, y);
    return box;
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

// Dark pixels (axis lines, labels) in the rows [top, bottom] and columns from `left`
// on of an image.
int darkPixels(const wxImage& image, int top, int bottom, int left = 0) {
    int count = 0;
    for (int y = std::max(0, top); y <= std::min(bottom, image.GetHeight() - 1); ++y)
        for (int x = std::max(0, left); x < image.GetWidth(); ++x)
            count += image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100;
    return count;
}

// The row of the longest run of dark pixels: where the x axis is drawn.
int axisRow(const wxImage& image) {
    int best = -1, bestCount = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        const int count = darkPixels(image, y, y);
        if (count > bestCount) {
            best = y;
            bestCount = count;
        }
    }
    return best;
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
