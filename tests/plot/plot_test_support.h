// Shared pieces of the plot widget tests: a point layer with fixed points, a frame
// holding a plot window under Xvfb, synthetic input events and a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "plot/mathplot.h"

// Points with explicit bounds; tells a flag when the plot window deletes it.
class TestPoints : public mpFXY {
public:
    TestPoints(std::vector<std::pair<double, double>> points, pxc::WorldRect bounds,
               bool* deleted = nullptr)
        : mpFXY(wxEmptyString, 0), m_points(std::move(points)), m_bounds(bounds),
          m_deleted(deleted) {
        SetPen(wxPen(wxColour(255, 0, 0), 8, wxPENSTYLE_SOLID));
        SetContinuity(false);
        SetDrawOutsideMargins(false);
    }
    ~TestPoints() override {
        if (m_deleted != nullptr) *m_deleted = true;
    }
    void Rewind() override { m_next = 0; }
    bool GetNextXY(double& x, double& y) override {
        if (m_next >= m_points.size()) return false;
        x = m_points[m_next].first;
        y = m_points[m_next].second;
        ++m_next;
        return true;
    }
    double GetMinX() override { return m_bounds.xMin; }
    double GetMaxX() override { return m_bounds.xMax; }
    double GetMinY() override { return m_bounds.yMin; }
    double GetMaxY() override { return m_bounds.yMax; }

private:
    std::vector<std::pair<double, double>> m_points;
    pxc::WorldRect m_bounds;
    bool* m_deleted;
    size_t m_next = 0;
};

// Lets pending window-system events (sizes, paints) arrive.
inline void settle() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
}

// A shown frame whose whole client area is one plot window of the given size.
class PlotFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "plot test");
        plot = new mpWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
        frame->SetClientSize(400, 300);
        frame->Show();
        settle();
    }
    void TearDown() override {
        frame->Destroy();
        settle();
    }
    // Resizes the frame so that the plot window gets the given client size.
    void resizePlot(int width, int height) {
        frame->SetClientSize(width, height);
        settle();
    }

    wxFrame* frame = nullptr;
    mpWindow* plot = nullptr;
};

// A mouse event at a position; held is the button kept down during a motion.
inline void sendMouse(mpWindow* plot, wxEventType type, wxPoint position,
                      int wheelRotation = 0, wxMouseButton held = wxMOUSE_BTN_NONE) {
    wxMouseEvent event(type);
    event.m_leftDown = held == wxMOUSE_BTN_LEFT || type == wxEVT_LEFT_DOWN;
    event.m_rightDown = held == wxMOUSE_BTN_RIGHT || type == wxEVT_RIGHT_DOWN;
    event.m_middleDown = held == wxMOUSE_BTN_MIDDLE || type == wxEVT_MIDDLE_DOWN;
    event.SetEventObject(plot);
    event.SetId(plot->GetId());
    event.SetPosition(position);
    event.m_wheelRotation = wheelRotation;
    event.m_wheelDelta = 120;
    event.m_linesPerAction = 3;
    plot->GetEventHandler()->ProcessEvent(event);
}

inline void sendCommand(mpWindow* plot, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(plot);
    plot->GetEventHandler()->ProcessEvent(event);
}

inline bool isRed(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 70 && image.GetBlue(x, y) < 70;
}

inline bool isWhite(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) > 230 && image.GetGreen(x, y) > 230 && image.GetBlue(x, y) > 230;
}

inline bool isDark(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) < 120 && image.GetGreen(x, y) < 120 && image.GetBlue(x, y) < 120;
}

