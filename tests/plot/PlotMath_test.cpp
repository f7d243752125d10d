// World-to-pixel mapping, zooming and tick numbers of the plot widget (no drawing).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plot/PlotMath.h"

using pxc::PlotMargins;
using pxc::PlotView;
using pxc::WorldRect;

namespace {

// Compares edge by edge with an absolute tolerance, since edges computed back from pixels carry
// rounding errors. The checks are non-fatal, so one call reports every edge that is off.
void expectRectNear(const WorldRect& actual, const WorldRect& expected, double tolerance) {
    EXPECT_NEAR(actual.xMin, expected.xMin, tolerance);
    EXPECT_NEAR(actual.xMax, expected.xMax, tolerance);
    EXPECT_NEAR(actual.yMin, expected.yMin, tolerance);
    EXPECT_NEAR(actual.yMax, expected.yMax, tolerance);
}

// A 500 x 400 surface with the diagram's margins: plot area x 100..500, y 0..350.
PlotView diagramView() {
    // The margins are given in the order top, right, bottom, left, which leaves 400 x 350 pixels
    // for the plot.
    PlotView view;
    view.setScreenSize(500, 400);
    view.setMargins(PlotMargins{0, 0, 50, 100});
    return view;
}

}  // namespace

TEST(PlotViewTest, FitMapsTheBoxOntoThePlotAreaBothWays) {
    PlotView view = diagramView();
    view.fit(WorldRect{0.0, 0.2, 0.0, 3.0});
    // The box is 0.2 wide on 400 pixels, so the scale is 2000 pixels per unit and 0.1 lands at 100
    // + 0.1 * 2000 = 300.
    EXPECT_EQ(view.x2p(0.0), 100);
    EXPECT_EQ(view.x2p(0.2), 500);
    // Pixel rows count downwards while world y grows upwards, so the box's lower edge gets the
    // larger row.
    EXPECT_EQ(view.y2p(0.0), 350);
    EXPECT_EQ(view.y2p(3.0), 0);
    EXPECT_EQ(view.x2p(0.1), 300);
    EXPECT_NEAR(view.p2x(100), 0.0, 1e-15);
    EXPECT_NEAR(view.p2y(350), 0.0, 1e-15);
    EXPECT_NEAR(view.p2x(300), 0.1, 1e-12);
    EXPECT_NEAR(view.p2y(175), 1.5, 1e-12);
    // Pixel 0 lies in the left margin: one margin's worth of world units left of 0.
    EXPECT_NEAR(view.posX(), -100 * 0.2 / 400, 1e-12);
    // With no top margin, pixel row 0 is already the upper edge of the fitted box.
    EXPECT_DOUBLE_EQ(view.posY(), 3.0);
    expectRectNear(view.visibleArea(), WorldRect{0.0, 0.2, 0.0, 3.0}, 1e-12);
}

TEST(PlotViewTest, DegenerateBoxesAreWidened) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Equal bounds are moved apart by half their value, so 5 becomes 2.5 to 7.5, and by 1 where
    // the value is 0. Swapped bounds are put in order. A range with a NaN or infinite bound is
    // replaced by -1 to 1, separately for each axis.
    const struct {
        WorldRect box;
        WorldRect shown;
    } cases[] = {
        {{0, 0, 0, 0}, {-1, 1, -1, 1}},                    // no data at all
        {{5, 5, 2, 2}, {2.5, 7.5, 1, 3}},                  // a single point
        {{0.1, 0.1, 0, 40}, {0.05, 0.15, 0, 40}},          // all points at one temperature
        {{3, 1, 4, 2}, {1, 3, 2, 4}},                      // inverted bounds
        {{nan, 1, 0, std::numeric_limits<double>::infinity()}, {-1, 1, -1, 1}},
    };
    for (const auto& c : cases) {
        PlotView view = diagramView();
        view.fit(c.box);
        expectRectNear(view.visibleArea(), c.shown, 1e-9);
        // Pixels are mapped back to world values by the inverse of the scale, so a zero or
        // infinite scale would spoil every later conversion.
        EXPECT_TRUE(std::isfinite(view.scaleX()) && view.scaleX() > 0);
        EXPECT_TRUE(std::isfinite(view.scaleY()) && view.scaleY() > 0);
    }
}

TEST(PlotViewTest, ResizingAndNewMarginsKeepTheFittedAreaInSight) {
    PlotView view;
    view.setScreenSize(100, 100);  // a window before its first layout
    view.fit(WorldRect{0.0, 0.2, 0.0, 3.0});
    // The fit was made for 100 x 100 pixels; the new size must change the scale, not the world
    // area shown.
    view.setScreenSize(640, 480);
    expectRectNear(view.visibleArea(), WorldRect{0.0, 0.2, 0.0, 3.0}, 1e-12);
    view.setMargins(PlotMargins{50, 70, 0, 0});
    expectRectNear(view.visibleArea(), WorldRect{0.0, 0.2, 0.0, 3.0}, 1e-12);
    // The right margin of 70 ends the plot area at 640 - 70, and the top margin of 50 starts it at
    // row 50.
    EXPECT_EQ(view.x2p(0.2), 570);
    EXPECT_EQ(view.y2p(3.0), 50);
    // Margins larger than the surface leave a plot area of one pixel, not a crash.
    view.setMargins(PlotMargins{300, 400, 300, 400});
    // Without a lower limit the width would be 640 - 400 - 400 = -160.
    EXPECT_EQ(view.areaWidth(), 1);
    EXPECT_TRUE(std::isfinite(view.p2x(0)));
}

TEST(PlotViewTest, ZoomKeepsTheWorldPointUnderThePixel) {
    // The pixels include the plot's corner and one inside the margins (0, 399), because the fixed
    // point need not lie in the plot area. Factors above 1 enlarge, those below 1 shrink.
    const struct {
        double px, py, factor;
    } cases[] = {{300, 175, 1.5}, {100, 350, 1.5}, {480, 10, 1 / 1.5}, {0, 399, 4.0}, {250, 0, 0.1}};
    for (const auto& c : cases) {
        PlotView view = diagramView();
        view.fit(WorldRect{0.0, 0.2, 0.0, 3.0});
        // Taken before zooming, because the same pixel conversion gives different results once the
        // scale changes.
        const double worldX = view.p2x(c.px);
        const double worldY = view.p2y(c.py);
        const double scaleX = view.scaleX();
        ASSERT_TRUE(view.zoomAt(c.px, c.py, c.factor));
        EXPECT_NEAR(view.p2x(c.px), worldX, 1e-12);
        EXPECT_NEAR(view.p2y(c.py), worldY, 1e-12);
        EXPECT_NEAR(view.scaleX(), scaleX * c.factor, 1e-9 * scaleX * c.factor);
        // The zoomed view is what a later resize keeps.
        const WorldRect visible = view.visibleArea();
        // Setting the size again must not bring back the box given to fit.
        view.setScreenSize(500, 400);
        expectRectNear(view.visibleArea(), visible, 1e-12);
    }
}

TEST(PlotViewTest, ZoomStopsBeforeTheNumbersBreakDown) {
    const double factors[] = {1e6, 1e-6, 0.0, -2.0, std::numeric_limits<double>::infinity()};
    for (double factor : factors) {
        PlotView view = diagramView();
        view.fit(WorldRect{0.0, 0.2, 0.0, 3.0});
        int accepted = 0;
        // The first refused zoom ends the loop. Unlimited, a factor of 1e6 would pass the largest
        // double after some fifty steps, well within the 200 tries.
        for (int i = 0; i < 200 && view.zoomAt(300, 175, factor); ++i) ++accepted;
        EXPECT_LT(accepted, 200) << "factor " << factor;
        // The refusal must leave a usable view behind: ordered edges and finite numbers.
        const WorldRect visible = view.visibleArea();
        EXPECT_LT(visible.xMin, visible.xMax);
        EXPECT_LT(visible.yMin, visible.yMax);
        EXPECT_TRUE(std::isfinite(visible.xMin) && std::isfinite(visible.yMax));
    }
}

TEST(PlotViewTest, PanCentreAndRectangleZoom) {
    PlotView view = diagramView();
    view.fit(WorldRect{0.0, 0.2, 0.0, 3.0});
    // Positive x moves the content right and negative y moves it up, so the origin goes from (100,
    // 350) to (140, 325).
    view.panPixels(40, -25);
    EXPECT_EQ(view.x2p(0.0), 140);
    EXPECT_EQ(view.y2p(0.0), 325);

    view.fit(WorldRect{0.0, 0.2, 0.0, 3.0});
    const double x = view.p2x(150);
    const double y = view.p2y(60);
    view.centerAt(150, 60);
    // The centre is that of the plot area, not of the surface: 100 + 400 / 2 = 300 and 350 / 2 =
    // 175.
    EXPECT_NEAR(view.p2x(300), x, 1e-12);
    EXPECT_NEAR(view.p2y(175), y, 1e-12);

    view.fit(WorldRect{0.0, 0.2, 0.0, 3.0});
    // Row 300 lies below row 100 on the screen, so it supplies yMin. The target is read before the
    // zoom changes the mapping.
    const WorldRect target{view.p2x(200), view.p2x(400), view.p2y(300), view.p2y(100)};
    ASSERT_TRUE(view.zoomToPixels(400, 100, 200, 300));  // corners in either order
    expectRectNear(view.visibleArea(), target, 1e-12);
    EXPECT_FALSE(view.zoomToPixels(200, 100, 200, 300));  // no width
    expectRectNear(view.visibleArea(), target, 1e-12);
}

TEST(PlotViewTest, LockedAspectUsesOneScaleAndShowsTheWholeBox) {
    PlotView view = diagramView();
    view.setAspectLocked(true);
    view.fit(WorldRect{0.0, 4.0, 0.0, 1.0});
    // Height alone would allow 350 pixels per unit, but then the 4 units of width would not fit,
    // so the smaller scale wins for both axes.
    EXPECT_DOUBLE_EQ(view.scaleX(), view.scaleY());
    EXPECT_DOUBLE_EQ(view.scaleX(), 100.0);  // 400 pixels for 4 units is the tighter fit
    const WorldRect visible = view.visibleArea();
    EXPECT_NEAR(visible.xMin, 0.0, 1e-12);
    EXPECT_NEAR(visible.xMax, 4.0, 1e-12);
    EXPECT_NEAR(visible.yMin + visible.yMax, 1.0, 1e-12);  // centred vertically
    // 350 pixels at 100 per unit show 3.5 units, from -1.25 to 2.25.
    EXPECT_NEAR(visible.yMax - visible.yMin, 3.5, 1e-12);
}

TEST(TickTest, StepsAreOneTwoOrFiveTimesAPowerOfTen) {
    // The step is the smallest of the 1, 2, 5 series not below range / maxTicks: 1000 / 3 is about
    // 333, which gives 500. A range or count that allows no step yields 0.
    const struct {
        double range;
        int maxTicks;
        double step;
    } cases[] = {
        {10, 10, 1},       {10, 5, 2},     {1, 4, 0.5},   {0.2, 5, 0.05},
        {0.0093, 5, 0.002}, {1000, 3, 500}, {7, 7, 1},     {3000, 5, 1000},
        {0, 5, 0},         {-1, 5, 0},     {1, 0, 0},     {std::numeric_limits<double>::infinity(), 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(pxc::niceTickStep(c.range, c.maxTicks), c.step)
            << c.range << " in " << c.maxTicks;
}

TEST(TickTest, TickValuesCoverTheRangeWithAnExactZero) {
    const std::vector<double> fifths = pxc::tickValues(0.0, 1.0, 0.2);
    ASSERT_EQ(fifths.size(), 6u);
    EXPECT_DOUBLE_EQ(fifths.front(), 0.0);
    EXPECT_NEAR(fifths.back(), 1.0, 1e-12);

    const std::vector<double> aroundZero = pxc::tickValues(-0.3, 0.3, 0.1);
    // In doubles 0.3 / 0.1 falls just below 3, so rounding strictly inwards would lose both end
    // ticks and leave five.
    ASSERT_EQ(aroundZero.size(), 7u);
    EXPECT_EQ(aroundZero[3], 0.0);
    // A negative zero compares equal to 0.0, so its sign needs a check of its own.
    EXPECT_FALSE(std::signbit(aroundZero[3]));

    // Ticks are multiples of the step and do not start from the lower bound: 0 and 1 fall outside,
    // only 0.5 remains.
    EXPECT_EQ(pxc::tickValues(0.05, 0.95, 0.5), std::vector<double>{0.5});
    EXPECT_TRUE(pxc::tickValues(0.1, 0.2, 0.5).empty());
    // A step of 0, which niceTickStep returns when it finds none, gives no ticks.
    EXPECT_TRUE(pxc::tickValues(0.0, 1.0, 0.0).empty());
    EXPECT_TRUE(pxc::tickValues(1.0, 0.0, 0.1).empty());
    EXPECT_TRUE(pxc::tickValues(0.0, 1e9, 1e-3).empty());  // far too many
}

TEST(TickTest, LabelsShowAsManyDecimalsAsTheStepNeeds) {
    // The resolution sets the decimals, so 1.0 at 0.5 keeps its trailing zero and 0.1234567 at
    // 0.0013 is cut to three places. A tiny negative value loses its minus sign when it rounds to
    // zero, and very large or small steps switch to exponents.
    const struct {
        double value, resolution;
        const char* text;
    } cases[] = {
        {0.2, 0.2, "0.2"},       {1.0, 0.5, "1.0"},      {0.05, 0.01, "0.05"},
        {0.015, 0.005, "0.015"}, {1500, 500, "1500"},    {-20, 10, "-20"},
        {-1e-17, 0.1, "0.0"},    {0.0, 1.0, "0"},        {2e8, 1e8, "2e+08"},
        {3e-9, 1e-9, "3e-09"},   {0.1234567, 0.0013, "0.123"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pxc::formatAtResolution(c.value, c.resolution), c.text)
            << c.value << " at " << c.resolution;
}
