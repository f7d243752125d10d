#pragma once
// Where a run is, in the second field of the main window's status bar: the temperature
// of the ladder (and, in a sequential run, the tree node) it is at, its T, and the time
// since Start, counted on every second. The gauge counts temperatures against NTsteps
// while a ladder usually ends well before; this line moves with every temperature.
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include <string>

class wxFrame;

// What the line tells; `node` < 0 while no tree node has started.
struct RunPlace {
    long long node = -1;
    int points = 0;
    int step = 0;  // 0 while no temperature has started
    double T = 0.0;
    long seconds = 0;
};

// "Temperature 7: T = 0.060000, 8 s so far"; "Tree node 3 (45 points), temperature 5:
// T = 0.040000, 12 s so far".
std::string RunPlaceText(const RunPlace& place);

class RunStatusLine : public wxEvtHandler {
public:
    // A frame without a status bar of two fields shows nothing.
    explicit RunStatusLine(wxFrame* frame);
    ~RunStatusLine() override;

    void started();
    void temperature(double T, int step);
    void treeNode(long long node, int points);
    // The field is emptied; the time is no longer counted.
    void ended();

private:
    void show();
    wxFrame* m_frame;
    RunPlace m_place;
    wxStopWatch m_clock;
    wxTimer m_tick;
};
