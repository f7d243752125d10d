/*
 * Keeps one RunPlace up to date from the run's reports and redraws it in the status bar on each
 * report and each timer tick. started() comes before the reports, since it clears the place and
 * restarts the clock; ended() stops the ticks and gives the bar its idle widths back.
 */
#include "gui/RunStatusLine.h"

#include <wx/frame.h>
#include <wx/statusbr.h>

#include <cstdio>

namespace {

constexpr int kField = 1;  // field 0 keeps the run's own text ("Calculating...")
constexpr int kTickMilliseconds = 1000;
// During a run the place takes the larger share of the status bar: it is the longer text.
const int kRunWidths[] = {-2, -3};
const int kIdleWidths[] = {-1, -1};

// Two fields exactly, because both width arrays hold two entries.
wxStatusBar* PlaceBar(wxFrame* frame) {
    wxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
    return bar && bar->GetFieldsCount() == 2 ? bar : nullptr;
}

}  // namespace

std::string RunPlaceText(const RunPlace& place) {
    std::string text;
    if (place.node >= 0)
        text = "Tree node " + std::to_string(place.node) + " (" + std::to_string(place.points) + " points)";
    // Node 3 with 45 points, step 0 and 12 seconds gives "Tree node 3 (45 points), 12 s so far".
    if (place.step > 0) {
        char T[48];
        std::snprintf(T, sizeof T, "%f", place.T);  // as the records write a temperature
        text += (text.empty() ? "Temperature " : ", temperature ") + std::to_string(place.step) + ": T = " + T;
    }
    return text + (text.empty() ? "" : ", ") + std::to_string(place.seconds) + " s so far";
}

RunStatusLine::RunStatusLine(wxFrame* frame) : m_frame(frame), m_tick(this) {
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { show(); });
}

RunStatusLine::~RunStatusLine() { m_tick.Stop(); }

void RunStatusLine::started() {
    if (wxStatusBar* bar = PlaceBar(m_frame)) bar->SetStatusWidths(2, kRunWidths);
    m_place = RunPlace();
    m_clock.Start();
    m_tick.Start(kTickMilliseconds);
    show();
}

void RunStatusLine::temperature(double T, int step) {
    m_place.T = T;
    m_place.step = step;
    show();
}

void RunStatusLine::treeNode(long long node, int points) {
    m_place.node = node;
    m_place.points = points;
    // The last step belonged to the previous node; 0 hides the temperature until this node reports
    // one.
    m_place.step = 0;
    show();
}

void RunStatusLine::ended() {
    m_tick.Stop();
    if (wxStatusBar* bar = PlaceBar(m_frame)) {
        bar->SetStatusText("", kField);
        bar->SetStatusWidths(2, kIdleWidths);
    }
}

void RunStatusLine::show() {
    wxStatusBar* bar = PlaceBar(m_frame);
    if (!bar) return;
    // Whole seconds, rounded down: 8999 ms shows as 8.
    m_place.seconds = m_clock.Time() / 1000;
    bar->SetStatusText(wxString::FromUTF8(RunPlaceText(m_place).c_str()), kField);
}
