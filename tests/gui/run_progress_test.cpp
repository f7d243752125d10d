// What the main window shows of a run: the gauge drawn anew at every value, and the
// status bar's second field telling the temperature (or tree node) the run is at,
// its T and the time so far, emptied at the end.
#include <regex>
#include <vector>

#include "gui/RedrawnGauge.h"
#include "gui/RunStatusLine.h"
#include "start_helpers.h"

namespace {

using pxctest::StartTest;

struct MethodCase {
    const char* name;
    bool sequential;
    const char* place;  // what the status bar shows during the run
};
const MethodCase kMethods[] = {
    {"superparamagnetic", false, R"(Temperature \d+: T = \d+\.\d{6}, \d+ s so far)"},
    {"sequential", true, R"(Tree node \d+ \(\d+ points\)(, temperature \d+: T = \d+\.\d{6})?, \d+ s so far)"},
};

// The gauge is drawn anew at each value by a one-pixel narrowing that the next layout
// takes back: the gauge ends where the layout puts it, at each value of a run. (The
// pixels are looked at on a desktop, tests/desktop/startup_run_test.py: a bare
// virtual display without a window manager does not show a window's later drawing.)
TEST_F(StartTest, GaugeKeepsItsPlaceWhileItIsDrawnAnew) {
    wxGauge* gauge = frame->m_Gauge;
    ASSERT_NE(dynamic_cast<RedrawnGauge*>(gauge), nullptr);
    const wxRect placed = gauge->GetRect();
    const auto settle = [] {
        for (int i = 0; i < 5; ++i) wxTheApp->ProcessPendingEvents();
    };
    for (int value : {1, 2, 50, 100}) {
        gauge->SetValue(value);
        EXPECT_EQ(gauge->GetSize().x, placed.width - 1) << "narrowed for the toolkit to draw the bar anew";
        gauge->SetValue(value);  // a second change before the layout narrows no further
        EXPECT_EQ(gauge->GetSize().x, placed.width - 1);
        settle();
        EXPECT_EQ(gauge->GetRect(), placed) << value;
        EXPECT_EQ(gauge->GetValue(), value);
    }
}

TEST_F(StartTest, StatusBarTellsWhereTheRunIsAndTheTimeSoFar) {
    for (const MethodCase& c : kMethods) {
        SCOPED_TRACE(c.name);
        const std::string matrix = exampleMatrix("three_groups_60.txt");
        save(matrix, c.sequential ? frame->m_RadioButton_SC : frame->m_RadioButton_SPMC,
             std::string("exp_") + c.name + ".txt");
        std::vector<wxString> seen;
        frame->m_testHooks.afterGauge = [&](int) { seen.push_back(frame->GetStatusBar()->GetStatusText(1)); };
        PXC_EXPECT_NO_DIALOG(click(ID_START_BUTTON));
        ASSERT_GE(seen.size(), 2u);
        // The first gauge move comes before the first temperature; every later one
        // finds the line naming where the run is.
        for (std::size_t i = 1; i < seen.size(); ++i)
            EXPECT_TRUE(std::regex_match(seen[i].utf8_string(), std::regex(c.place))) << seen[i];
        EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "") << "emptied at the end";
        EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Welcome to the PXC-Clustering Tool!");
        frame->m_testHooks.afterGauge = nullptr;
    }
}

struct PlaceCase {
    RunPlace place;
    const char* text;
};

TEST(RunPlaceText, NamesTheTemperatureTheNodeAndTheSeconds) {
    const PlaceCase cases[] = {
        {{-1, 0, 0, 0.0, 0}, "0 s so far"},
        {{-1, 0, 7, 0.06, 8}, "Temperature 7: T = 0.060000, 8 s so far"},
        {{3, 45, 0, 0.0, 2}, "Tree node 3 (45 points), 2 s so far"},
        {{3, 45, 5, 0.04, 12}, "Tree node 3 (45 points), temperature 5: T = 0.040000, 12 s so far"},
    };
    for (const PlaceCase& c : cases) EXPECT_EQ(RunPlaceText(c.place), c.text);
}

}  // namespace
