// The plot window in a real frame: layers, fit, zoom, pan and scroll bars driven
// through the window's own event handlers.
#include "plot/plot_test_support.h"

namespace {

// The values are xMin, xMax, yMin, yMax. The box is wider than the points of unitPoints, which lie
// in 0.25 .. 0.75, so a fit to 0 .. 1 shows that the bounds count and not the points.
const pxc::WorldRect kUnitBox{0.0, 1.0, 0.0, 1.0};

// The layer goes to the plot window, which deletes it. The flag is written from the layer's
// destructor, so it must outlive the layer.
TestPoints* unitPoints(bool* deleted = nullptr) {
    return new TestPoints({{0.25, 0.5}, {0.75, 0.25}, {0.5, 0.75}}, kUnitBox, deleted);
}

// The tolerance is in world units, not pixels: callers pass 1e-12 for an exact view and a multiple
// of the pixel size after scrolling.
void expectVisible(const mpWindow* plot, const pxc::WorldRect& expected, double tolerance) {
    const pxc::WorldRect visible = plot->GetView().visibleArea();
    EXPECT_NEAR(visible.xMin, expected.xMin, tolerance);
    EXPECT_NEAR(visible.xMax, expected.xMax, tolerance);
    EXPECT_NEAR(visible.yMin, expected.yMin, tolerance);
    EXPECT_NEAR(visible.yMax, expected.yMax, tolerance);
}

}  // namespace

TEST_F(PlotFrameTest, LayersAreKeptByPositionAndDeletedWithTheWindow) {
    bool pointsDeleted = false;
    bool removedDeleted = false;
    auto* scaleX = new mpScaleX("T", mpALIGN_BOTTOM, true, mpX_NORMAL);
    auto* scaleY = new mpScaleY("Cluster size", mpALIGN_LEFT, true);
    TestPoints* points = unitPoints(&pointsDeleted);
    TestPoints* removed = unitPoints(&removedDeleted);
    EXPECT_TRUE(plot->AddLayer(scaleX));
    EXPECT_TRUE(plot->AddLayer(scaleY));
    EXPECT_TRUE(plot->AddLayer(points));
    EXPECT_FALSE(plot->AddLayer(points));  // already there
    EXPECT_FALSE(plot->AddLayer(nullptr));
    EXPECT_TRUE(plot->AddLayer(removed, false));

    EXPECT_EQ(plot->CountAllLayers(), 4u);
    EXPECT_EQ(plot->CountLayers(), 2u);  // the scales have no bounds
    EXPECT_EQ(plot->GetLayer(0), scaleX);
    EXPECT_EQ(plot->GetLayer(1), scaleY);
    EXPECT_EQ(plot->GetLayer(2), points);
    // Four layers hold positions 0 to 3, so -1 and 4 are the nearest positions outside the range
    // on each side; both give null.
    EXPECT_EQ(plot->GetLayer(-1), nullptr);
    EXPECT_EQ(plot->GetLayer(4), nullptr);
    EXPECT_EQ(plot->GetLayerByName("Cluster size"), scaleY);

    // With true the window deletes the layer as well as dropping it, so removed dangles from here
    // on.
    EXPECT_TRUE(plot->DelLayer(removed, true));
    EXPECT_TRUE(removedDeleted);
    // This layer lives on the stack and deletes itself; DelLayer has to refuse it without touching
    // the layers it holds.
    TestPoints stranger({}, kUnitBox);
    EXPECT_FALSE(plot->DelLayer(&stranger));  // never added
    EXPECT_EQ(plot->CountAllLayers(), 3u);

    // Destroy only schedules the deletion of a top-level window, so settle() must run the event
    // loop before the flag is read. Afterwards plot dangles too.
    frame->Destroy();
    settle();
    EXPECT_TRUE(pointsDeleted);
    // TearDown must not destroy the frame twice.
    frame = new wxFrame(nullptr, wxID_ANY, "replacement");
}

TEST_F(PlotFrameTest, FitShowsTheVisibleLayersAndSurvivesResizing) {
    // The last two values are the bottom and left margins: the plot area starts at x = 100 and
    // ends 50 pixels above the bottom edge.
    plot->SetMargins(0, 0, 50, 100);
    plot->AddLayer(new TestPoints({{0.0, 0.0}, {0.2, 3.0}}, {0.0, 0.2, 0.0, 3.0}));
    // If this layer were counted, its bounds at -50 would pull the fitted view far away from the
    // data. It is hidden before Fit, which looks at the visibility.
    auto* hidden = new TestPoints({{-50.0, -50.0}}, {-50.0, -50.0, -50.0, -50.0});
    hidden->SetVisible(false);
    plot->AddLayer(hidden);
    plot->Fit();

    // The fit is kept through the frame's later layout, as the diagram window needs.
    for (const wxSize size : {wxSize(400, 300), wxSize(640, 480), wxSize(333, 222)}) {
        resizePlot(size.x, size.y);
        const wxSize client = plot->GetClientSize();
        // These are assertions because the pixels expected below are derived from the client size;
        // with a stale size in the window they would mean nothing.
        ASSERT_EQ(plot->GetScrX(), client.x);
        ASSERT_EQ(plot->GetScrY(), client.y);
        // In a client area of 400 by 300, x from 0 to 0.2 covers pixels 100 to 400 and y from 0 to
        // 3 covers pixels 250 up to 0.
        EXPECT_EQ(plot->x2p(0.0), 100);
        EXPECT_EQ(plot->x2p(0.2), client.x);
        EXPECT_EQ(plot->y2p(3.0), 0);
        EXPECT_EQ(plot->y2p(0.0), client.y - 50);
        EXPECT_EQ(plot->GetPlotArea(), wxRect(100, 0, client.x - 100, client.y - 50));
    }

    // With no layer bounds at all, Fit shows -1 .. 1 instead of dividing by zero.
    plot->DelAllLayers(true);
    plot->Fit();
    expectVisible(plot, {-1.0, 1.0, -1.0, 1.0}, 1e-12);
}

TEST_F(PlotFrameTest, WheelAndMenuZoomKeepThePointUnderTheMouse) {
    plot->AddLayer(unitPoints());
    plot->Fit();
    const double fittedScale = plot->GetXscl();
    const wxRect area = plot->GetPlotArea();
    // A menu command carries no mouse position, so its cases use the middle of the plot area as
    // the point that must stay.
    const wxPoint centre(area.x + area.width / 2, area.y + area.height / 2);

    const struct {
        const char* what;
        wxPoint mouse;  // where the world point must stay
        int wheel;      // wheel rotation, or 0 for the menu command
        int command;
        double scaleFactor;
    } cases[] = {
        {"wheel up", {90, 70}, 120, 0, 1.5},
        {"wheel down", {300, 250}, -120, 0, 1 / 1.5},
        {"menu zoom in", centre, 0, mpID_ZOOM_IN, 1.5},
        {"menu zoom out", centre, 0, mpID_ZOOM_OUT, 1 / 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from the fitted view; otherwise the factors would multiply from
        // case to case. The assertion stops the test if the reset did not work.
        sendCommand(plot, mpID_FIT);
        ASSERT_DOUBLE_EQ(plot->GetXscl(), fittedScale);
        // The world point under the mouse has to be read before the zoom, since the zoom changes
        // what p2x and p2y return for other pixels.
        const double x = plot->p2x(c.mouse.x);
        const double y = plot->p2y(c.mouse.y);
        if (c.wheel != 0)
            sendMouse(plot, wxEVT_MOUSEWHEEL, c.mouse, c.wheel);
        else
            sendCommand(plot, c.command);
        // The scale depends on the window size, so the tolerance is taken relative to the fitted
        // scale.
        EXPECT_NEAR(plot->GetXscl(), fittedScale * c.scaleFactor, 1e-9 * fittedScale);
        EXPECT_NEAR(plot->p2x(c.mouse.x), x, 1e-12);
        EXPECT_NEAR(plot->p2y(c.mouse.y), y, 1e-12);
    }

    // A changed zoom step applies to the next zoom; a step of 1 or less is refused.
    sendCommand(plot, mpID_FIT);
    // Setting 2.0 first gives the refused 0.5 a value to leave in place that also differs from the
    // step of 1.5 used above.
    plot->SetZoomIncrementalFactor(2.0);
    plot->SetZoomIncrementalFactor(0.5);
    EXPECT_DOUBLE_EQ(plot->GetZoomIncrementalFactor(), 2.0);
    plot->ZoomIn();
    EXPECT_NEAR(plot->GetXscl(), 2 * fittedScale, 1e-9 * fittedScale);
}

TEST_F(PlotFrameTest, DraggedRectangleZoomsToItAndAClickDoesNot) {
    plot->AddLayer(unitPoints());
    plot->Fit();
    const pxc::WorldRect fitted = plot->GetView().visibleArea();

    // The mouse moves 2 pixels across and 1 down between press and release, which must count as a
    // click.
    sendMouse(plot, wxEVT_LEFT_DOWN, {150, 50});
    sendMouse(plot, wxEVT_MOTION, {152, 51}, 0, wxMOUSE_BTN_LEFT);
    sendMouse(plot, wxEVT_LEFT_UP, {152, 51});  // under the drag threshold
    expectVisible(plot, fitted, 1e-12);

    // Pixel rows grow downwards, so row 200 gives yMin and row 50 gives yMax. The target is worked
    // out before the drag because the zoom changes the conversion.
    const pxc::WorldRect target{plot->p2x(150), plot->p2x(250), plot->p2y(200), plot->p2y(50)};
    // The drag runs from the bottom right corner to the top left one, so the window has to sort
    // the corners itself.
    sendMouse(plot, wxEVT_LEFT_DOWN, {250, 200});
    sendMouse(plot, wxEVT_MOTION, {200, 120}, 0, wxMOUSE_BTN_LEFT);
    sendMouse(plot, wxEVT_LEFT_UP, {150, 50});
    expectVisible(plot, target, 1e-12);

    // A button released outside the window ends the drag without zooming.
    sendMouse(plot, wxEVT_LEFT_DOWN, {250, 200});
    // The view still shows target here. The later motion without a button is the only sign that
    // the button went up elsewhere, and the release after it must find no drag to finish.
    sendMouse(plot, wxEVT_MOTION, {200, 120}, 0, wxMOUSE_BTN_LEFT);
    sendMouse(plot, wxEVT_MOTION, {100, 100});  // back in, no button down
    sendMouse(plot, wxEVT_LEFT_UP, {150, 50});
    expectVisible(plot, target, 1e-12);
}

TEST_F(PlotFrameTest, MouseDragKeysAndCentreMoveTheView) {
    plot->AddLayer(unitPoints());
    plot->Fit();
    // Pixel of the world point (0.5, 0.5) in the fitted view. The cases below call Fit first, so
    // their shifts are measured from this same start.
    const int x0 = plot->x2p(0.5);
    const int y0 = plot->y2p(0.5);
    const wxRect area = plot->GetPlotArea();

    const struct {
        wxEventType down, up;
        wxMouseButton button;
    } buttons[] = {{wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxMOUSE_BTN_RIGHT},
                   {wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxMOUSE_BTN_MIDDLE}};
    for (const auto& [down, up, button] : buttons) {
        plot->Fit();
        sendMouse(plot, down, {100, 100});
        // Two motions check that the steps add up to 40 and 20 pixels. Measuring the second one
        // from the press again would give 20 + 40 = 60 across.
        sendMouse(plot, wxEVT_MOTION, {120, 110}, 0, button);
        sendMouse(plot, wxEVT_MOTION, {140, 120}, 0, button);
        sendMouse(plot, up, {140, 120});  // a drag, so no context menu opens
        EXPECT_EQ(plot->x2p(0.5), x0 + 40);
        EXPECT_EQ(plot->y2p(0.5), y0 + 20);
    }

    const struct {
        int key;
        int dx, dy;  // movement of the drawing in tenths of the plot area
    } keys[] = {{WXK_LEFT, 1, 0}, {WXK_RIGHT, -1, 0}, {WXK_UP, 0, 1}, {WXK_DOWN, 0, -1}};
    for (const auto& k : keys) {
        plot->Fit();
        // The event goes straight to the window's handler, so the test does not depend on which
        // window has the keyboard focus.
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = k.key;
        event.SetEventObject(plot);
        plot->GetEventHandler()->ProcessEvent(event);
        // A tenth of the area need not be a whole number of pixels, while x2p gives whole ones,
        // hence the tolerance of one pixel.
        EXPECT_NEAR(plot->x2p(0.5), x0 + k.dx * area.width / 10.0, 1.0) << k.key;
        EXPECT_NEAR(plot->y2p(0.5), y0 + k.dy * area.height / 10.0, 1.0) << k.key;
    }

    plot->Fit();
    // The world point under pixel (60, 40) is noted first; after CenterAt it must lie in the
    // middle of the plot area.
    const double x = plot->p2x(60);
    const double y = plot->p2y(40);
    plot->CenterAt(wxPoint(60, 40));
    EXPECT_NEAR(plot->p2x(area.x + area.width / 2.0), x, 1e-3);
    EXPECT_NEAR(plot->p2y(area.y + area.height / 2.0), y, 1e-3);

    // With mouse navigation off, the wheel leaves the view alone.
    plot->Fit();
    plot->EnableMousePanZoom(false);
    sendMouse(plot, wxEVT_MOUSEWHEEL, {100, 100}, 120);
    EXPECT_EQ(plot->x2p(0.5), x0);
}

TEST_F(PlotFrameTest, WheelWithModifiersOrSidewaysPans) {
    plot->AddLayer(unitPoints());
    const wxRect area = plot->GetPlotArea();
    const struct {
        const char* what;
        bool control, shift, sideways;
        // Shift with -120 and the sideways wheel with +120 both move the drawing left, so the two
        // directions have opposite signs.
        int rotation;
        double dx, dy;  // movement of the drawing in tenths of the plot area
    } cases[] = {
        {"control", true, false, false, 120, 0, 1},
        {"shift", false, true, false, -120, -1, 0},
        {"sideways wheel", false, false, true, 120, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plot->Fit();
        const int x0 = plot->x2p(0.5);
        const int y0 = plot->y2p(0.5);
        const double scale = plot->GetXscl();
        // The event is built here because sendMouse sets neither modifier keys nor a wheel axis.
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetEventObject(plot);
        event.SetPosition({100, 100});
        event.m_controlDown = c.control;
        event.m_shiftDown = c.shift;
        event.m_wheelAxis = c.sideways ? wxMOUSE_WHEEL_HORIZONTAL : wxMOUSE_WHEEL_VERTICAL;
        event.m_wheelRotation = c.rotation;
        // With a delta of 120, a rotation of 120 or -120 is exactly one notch.
        event.m_wheelDelta = 120;
        plot->GetEventHandler()->ProcessEvent(event);
        EXPECT_DOUBLE_EQ(plot->GetXscl(), scale);
        EXPECT_NEAR(plot->x2p(0.5), x0 + c.dx * area.width / 10.0, 1.0);
        EXPECT_NEAR(plot->y2p(0.5), y0 + c.dy * area.height / 10.0, 1.0);
    }
}

TEST_F(PlotFrameTest, ScrollBarsSpanTheDataAndTheView) {
    plot->AddLayer(unitPoints());
    plot->Fit();
    plot->SetMPScrollbars(true);
    EXPECT_TRUE(plot->GetMPScrollbars());
    // Scroll bars can change the client size, so the pending size events must arrive before the
    // view is zoomed and measured.
    settle();
    // The view must be smaller than the data, or both ends of the bars would show the same area.
    // Two steps of 1.5 leave 1 / 2.25, about 0.44, of the fitted width.
    plot->ZoomIn();
    plot->ZoomIn();
    const pxc::WorldRect zoomed = plot->GetView().visibleArea();
    const double width = zoomed.xMax - zoomed.xMin;
    const double height = zoomed.yMax - zoomed.yMin;

    const auto scroll = [this](wxEventType type, int orientation) {
        wxScrollWinEvent event(type, 0, orientation);
        event.SetEventObject(plot);
        plot->GetEventHandler()->ProcessEvent(event);
    };
    scroll(wxEVT_SCROLLWIN_TOP, wxHORIZONTAL);
    scroll(wxEVT_SCROLLWIN_TOP, wxVERTICAL);
    // The scale is in pixels per world unit, so its inverse is the size of one pixel. Scroll bars
    // have whole positions, hence the tolerance of two pixels below.
    const double unitX = 1.0 / plot->GetXscl();
    const double unitY = 1.0 / plot->GetYscl();
    // The top of the vertical bar shows the largest y values, so the view ends at 1 there.
    expectVisible(plot, {0.0, width, 1.0 - height, 1.0}, 2 * std::max(unitX, unitY));
    scroll(wxEVT_SCROLLWIN_BOTTOM, wxHORIZONTAL);
    scroll(wxEVT_SCROLLWIN_BOTTOM, wxVERTICAL);
    expectVisible(plot, {1.0 - width, 1.0, 0.0, height}, 2 * std::max(unitX, unitY));
    EXPECT_DOUBLE_EQ(plot->GetXscl(), 1.0 / unitX);  // scrolling never zooms

    plot->SetMPScrollbars(false);
    EXPECT_FALSE(plot->GetMPScrollbars());
}

TEST_F(PlotFrameTest, LockedAspectGivesBothAxesOneScale) {
    // Bounds of 4 by 1 make the free scales differ: with margins left out, 400 by 300 pixels give
    // 100 and 300 pixels per unit.
    plot->AddLayer(new TestPoints({{0.0, 0.0}}, {0.0, 4.0, 0.0, 1.0}));
    plot->LockAspect(true);
    plot->Fit();
    EXPECT_TRUE(plot->IsAspectLocked());
    EXPECT_DOUBLE_EQ(plot->GetXscl(), plot->GetYscl());
    // No Fit follows the command, so it has to release the lock and rescale the axes itself.
    sendCommand(plot, mpID_LOCKASPECT);
    EXPECT_FALSE(plot->IsAspectLocked());
    EXPECT_NE(plot->GetXscl(), plot->GetYscl());
}

TEST_F(PlotFrameTest, SingleMarginSettersMoveOneEdgeOfThePlotArea) {
    plot->SetMargins(0, 0, 50, 100);
    plot->AddLayer(unitPoints());
    plot->Fit();
    const wxSize client = plot->GetClientSize();
    // The rows build on each other, as margins stay set. The height is first reduced by 50 + 50,
    // then by 50 alone once the bottom margin is 0; the width ends at 70 + 70 less.
    const struct {
        void (mpWindow::*set)(int);
        int value;
        wxRect area;
    } cases[] = {
        {&mpWindow::SetMarginTop, 50, {100, 50, client.x - 100, client.y - 100}},
        {&mpWindow::SetMarginBottom, 0, {100, 50, client.x - 100, client.y - 50}},
        {&mpWindow::SetMarginLeft, 70, {70, 50, client.x - 70, client.y - 50}},
        {&mpWindow::SetMarginRight, 70, {70, 50, client.x - 140, client.y - 50}},
    };
    for (const auto& c : cases) {
        (plot->*c.set)(c.value);
        EXPECT_EQ(plot->GetPlotArea(), c.area);
        // The fitted data still fills the plot area.
        EXPECT_EQ(plot->x2p(0.0), c.area.x);
        EXPECT_EQ(plot->y2p(1.0), c.area.y);
    }
    EXPECT_EQ(plot->GetMarginTop(), 50);
    EXPECT_EQ(plot->GetMarginRight(), 70);
    EXPECT_EQ(plot->GetMarginBottom(), 0);
    EXPECT_EQ(plot->GetMarginLeft(), 70);
}

TEST_F(PlotFrameTest, ContextMenuOffersTheViewCommands) {
    const wxMenu* menu = plot->GetPopupMenu();
    const struct {
        int id;
        const char* label;
    } entries[] = {{mpID_CENTER, "Center"},
                   {mpID_FIT, "Fit"},
                   {mpID_ZOOM_IN, "Zoom in"},
                   {mpID_ZOOM_OUT, "Zoom out"},
                   {mpID_LOCKASPECT, "Lock aspect"}};
    for (const auto& entry : entries) {
        // Without the entry there is no label to compare, so the test stops here.
        ASSERT_NE(menu->FindItem(entry.id), nullptr) << entry.label;
        EXPECT_EQ(menu->GetLabelText(entry.id), entry.label);
    }
    EXPECT_EQ(mpID_FIT, 2000);
    EXPECT_EQ(mpID_ZOOM_IN, 2001);
    EXPECT_EQ(mpID_ZOOM_OUT, 2002);
    EXPECT_TRUE(menu->FindItem(mpID_LOCKASPECT)->IsCheckable());
    // The lock is set by a direct call and not from the menu, yet the check mark must follow it.
    plot->LockAspect(true);
    EXPECT_TRUE(menu->IsChecked(mpID_LOCKASPECT));
}
