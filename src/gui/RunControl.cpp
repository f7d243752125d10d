#include "gui/RunControl.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/toolbar.h>

#include "gui/kelvo-app.h"

const char* const kStopLabel = "Stop";
const char* const kStoppedStatus = "Calculation stopped";
const char* const kStopAndQuitQuestion =
    "A calculation is running.\nStop it and quit? The experiment file is put back to its input lines.";

namespace {

const char* const kBusyStatusBar = "Calculating... press 'Stop' to end the run";
const char* const kStartAgain =
    "The experiment file has been put back to its input lines; press 'Start' to run it again.";

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

// Commands that stay available during a run: Stop, closing, and the help texts.
bool AllowedDuringRun(int id) {
    switch (id) {
        case ID_START_ALGORITHM: case ID_START_BUTTON: case ID_CLOSE_BUTTON: case wxID_EXIT:
        case ID_INFO: case wxID_HELP: case wxID_ABOUT:
            return true;
        default:
            return false;
    }
}

bool IsCommand(const wxEvent& event) {
    const wxEventType type = event.GetEventType();
    return type == wxEVT_MENU || type == wxEVT_BUTTON || type == wxEVT_CHECKBOX ||
           type == wxEVT_RADIOBUTTON || type == wxEVT_TEXT || type == wxEVT_TEXT_ENTER;
}

}  // namespace

// The window's side of the run: gauge and status line move at once; the engine's
// messages come with the run's outcome at the end, where they are shown together with
// what became of the file.
class RunControl::WindowSink : public pxc::ProgressSink {
public:
    explicit WindowSink(MyFrame& frame) : m_gauge(frame.m_Gauge, frame.m_Message_ReadMatrix, &frame.m_testHooks) {}
    void gauge(int value) override { m_gauge.gauge(value); }
    void status(const std::string& text) override { m_gauge.status(text); }
    void temperature(double T, int step) override { m_gauge.temperature(T, step); }
    void treeNode(long long node, int points) override { m_gauge.treeNode(node, points); }
    void runStarted() { m_gauge.runStarted(); }
    void runEnded(bool completed) { m_gauge.runEnded(completed); }
    void error(const std::string&) override {}

private:
    GaugeProgress m_gauge;
};

RunControl::RunControl(MyFrame& frame)
    : m_frame(frame), m_sink(std::make_unique<WindowSink>(frame)), m_worker(&frame.m_testHooks) {}

RunControl::~RunControl() = default;

void RunControl::start(const RunRequest& request) {
    if (running()) return;
    // Takes the experiment's lock, held until the run has ended and its file is cleaned up.
    if (!m_run.prepare(request)) {
        ShowMessage(FromUtf8(m_run.refused().refusal));
        return;
    }
    setBusy(true);
    m_sink->runStarted();
    m_worker.start([this](pxc::ProgressSink& progress) { return m_run.execute(progress); }, *m_sink,
                   [this](const RunOutcome& ended) { finish(ended); });
}

void RunControl::setBusy(bool busy) {
    MyFrame& f = m_frame;
    // Which controls are enabled, and Start's label, follow the window's state.
    if (busy) {
        f.m_state.runStarted();
        m_statusBefore = f.GetStatusBar() ? f.GetStatusBar()->GetStatusText(0) : wxString();
        f.SetStatusText(kBusyStatusBar, 0);
    } else {
        f.m_state.runEnded();
        f.SetStatusText(m_statusBefore, 0);
    }
    f.showState();
}

void RunControl::finish(const RunOutcome& ended) {
    // Cuts partial records and releases the lock.
    const pxc::RunOutcome outcome = m_run.finish(ended.status, ended.threw, ended.failure);
    setBusy(false);
    MyFrame& f = m_frame;
    std::string errors;
    for (const std::string& message : outcome.messages) errors += (errors.empty() ? "" : "\n") + message;
    const bool completed = outcome.end == pxc::RunEnd::Completed;
    m_sink->runEnded(completed);
    if (completed) {
        f.m_state.runCompleted(m_run.request().sequential ? pxc::Method::Sequential : pxc::Method::Superparamagnetic);
        f.showState();
        return;
    }
    if (outcome.status == pxc::RunStatus::TooManyPoints && !outcome.threw) {
        // The engine's message, then the program ends as it always did at this limit.
        ShowMessage(FromUtf8(errors));
        EndProgram(f.m_testHooks, 1);
        return;
    }
    // Any other end: the flags stay as before Start, a run that wrote part of its
    // records has left the file with its input lines only (a refusal wrote nothing),
    // and the status line no longer claims a run.
    const bool stopped = outcome.end == pxc::RunEnd::Stopped;
    f.m_Gauge->SetValue(0);
    f.m_Message_ReadMatrix->SetLabel(stopped ? kStoppedStatus : "");
    wxString text = outcome.threw ? "The calculation failed: " + FromUtf8(outcome.failure) : FromUtf8(errors);
    if (outcome.partial && !stopped && outcome.restored) text += wxString("\n") + kStartAgain;
    if (!outcome.restored) text += (text.empty() ? "" : "\n") + FromUtf8(outcome.restoreError);
    if (!text.empty()) ShowMessage(text);
}

bool RunControl::confirmQuit(bool canDecline) {
    if (canDecline &&
        wxMessageBox(kStopAndQuitQuestion, "Message", wxYES_NO | wxCENTRE, &m_frame) != wxYES)
        return false;
    // The run may have ended while the question was open.
    m_worker.finishNow();
    return true;
}

bool RunControl::intercept(wxEvent& event) {
    if (!running()) return false;
    if (event.GetEventType() == wxEVT_CLOSE_WINDOW) {
        auto& close = static_cast<wxCloseEvent&>(event);
        if (confirmQuit(close.CanVeto())) return false;  // the window closes as usual
        close.Veto();
        return true;
    }
    if (!IsCommand(event)) return false;
    const int id = event.GetId();
    if (event.GetEventType() == wxEVT_MENU || event.GetEventType() == wxEVT_BUTTON) {
        if (id == ID_START_ALGORITHM || id == ID_START_BUTTON) {
            stop();
            return true;
        }
        if (id == ID_CLOSE_BUTTON || id == wxID_EXIT) return !confirmQuit(true);
    }
    // Text events of fields set by the program are harmless; other commands are refused.
    if (event.GetEventType() == wxEVT_TEXT) return false;
    return !AllowedDuringRun(id);
}
