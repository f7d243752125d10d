// The main window shows its state through update-UI handlers: they run whenever the
// window is idle and, through showState(), at once after a transition. So no command
// saves and restores controls' enabled states; each control asks the state.
#include <wx/menu.h>

#include <utility>

#include "gui/RunControl.h"
#include "gui/kelvo-app.h"

namespace {

const char* const kStartLabel = "Start";
const char* const kStartItem = "Start Algorithm\tAlt-4";
const char* const kStopItem = "Stop\tAlt-4";

}  // namespace

void MyFrame::bindStateUpdates() {
    // Enabled except during a run: what could change the experiment or start another.
    const int idleOnly[] = {ID_NEW_EXPERIMENT, ID_SAVE_EXPERIMENT, ID_OPEN_EXPERIMENT, wxID_NEW,      wxID_SAVE,
                            wxID_OPEN,         ID_RADIO_SPMC,      ID_RADIO_SC,        ID_MATRIX_DIALOG,
                            ID_LOAD_MATRIX,    ID_CHANGE_VALUES,   ID_SAVE_BUTTON,     ID_RESULTS_BUTTON,
                            ID_KNEAR_TEXT,     ID_MINS_TEXT};
    for (int id : idleOnly)
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(!m_state.running()); }, id);
    // The nine other parameters: only with "Change values".
    const int otherParams[] = {ID_STABMIN_TEXT, ID_Q_TEXT,       ID_MCS_TEXT,       ID_SCHWELLE_TEXT, ID_TMIN_TEXT,
                               ID_TMAX_TEXT,    ID_NTSTEPS_TEXT, ID_DELTATMIN_TEXT, ID_TOLERANZ_TEXT};
    for (int id : otherParams)
        Bind(wxEVT_UPDATE_UI,
             [this](wxUpdateUIEvent& event) {
                 event.Enable(!m_state.running() && m_changeValue_box && m_changeValue_box->GetValue());
             },
             id);
    // A result command: only for the method whose results are offered.
    const std::pair<int, pxc::Method> results[] = {{ID_RESULTS_SPMC, pxc::Method::Superparamagnetic},
                                                   {ID_RESULTS_SC, pxc::Method::Sequential}};
    for (const auto& [id, method] : results)
        Bind(wxEVT_UPDATE_UI,
             [this, method = method](wxUpdateUIEvent& event) {
                 event.Enable(!m_state.running() && m_state.results() == method);
             },
             id);
    // Start turns into Stop during a run.
    Bind(wxEVT_UPDATE_UI,
         [this](wxUpdateUIEvent& event) { event.SetText(m_state.running() ? kStopLabel : kStartLabel); },
         ID_START_BUTTON);
    Bind(wxEVT_UPDATE_UI,
         [this](wxUpdateUIEvent& event) {
             // Set only when it differs: a menu item set anew registers its key again.
             const wxString text = m_state.running() ? kStopItem : kStartItem;
             if (GetMenuBar() && GetMenuBar()->GetLabel(ID_START_ALGORITHM) != text) event.SetText(text);
         },
         ID_START_ALGORITHM);
}

void MyFrame::showState() { UpdateWindowUI(wxUPDATE_UI_RECURSE); }
