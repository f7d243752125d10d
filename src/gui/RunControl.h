#pragma once
// The main window while a run goes on. Start hands the run to a worker thread; the
// window stays responsive, its gauge and status line follow the run, and everything
// that could touch the experiment or start another run is disabled (and, should a
// command still arrive, ignored). Start turns into Stop. At the end the window is
// enabled as before, and a run that did not complete leaves the experiment file
// with its 16 input lines (unless another program changed the file meanwhile). The
// experiment's lock is held for the whole run.
#include <wx/event.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/RunExperiment.h"
#include "gui/GaugeProgress.h"
#include "gui/RunWorker.h"

class MyFrame;

// What Start hands over: copies, so the window may change while the run goes on.
using RunRequest = pxc::RunRequest;

// The texts of the busy state and of its ends.
extern const char* const kStopLabel;           // the Start button during a run
extern const char* const kStoppedStatus;       // "Calculation stopped"
extern const char* const kStopAndQuitQuestion; // closing the window during a run

class RunControl {
public:
    explicit RunControl(MyFrame& frame);
    ~RunControl();  // a run still going is stopped and waited for

    bool running() const { return m_worker.running(); }
    // Takes the experiment's lock, starts the run on the worker thread and makes the
    // window busy. An experiment another process runs or rewrites is refused with a
    // message, and nothing starts.
    void start(const RunRequest& request);
    // Stop: the run ends at its next temperature or tree node.
    void stop() { m_worker.requestStop(); }
    // Called for every event of the main window before its own handlers; true when
    // the event is dealt with here (a command refused or turned into Stop, a close
    // declined).
    bool intercept(wxEvent& event);

private:
    class WindowSink;
    void setBusy(bool busy);
    void finish(const RunOutcome& outcome);
    // Asks whether to stop the run and quit; on Yes the run is stopped and waited for.
    bool confirmQuit(bool canDecline);

    MyFrame& m_frame;
    // The run itself: lock, method, cleanup. Declared before the worker, whose thread
    // uses it until the worker is destroyed.
    pxc::ExperimentRun m_run;
    std::unique_ptr<WindowSink> m_sink;
    RunWorker m_worker;
    // The status bar's text before the run, shown again after it.
    wxString m_statusBefore;
};
