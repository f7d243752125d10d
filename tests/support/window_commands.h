#pragma once
// Commands sent to a window the way its menu bar and its temperature list send them,
// for the window tests and the documentation's pictures alike.
#include <wx/combobox.h>
#include <wx/frame.h>

#include "gui/KelvoDiagram1.h"

namespace pxc::testing {

// Sends a menu command to the window as its menu bar would.
inline void sendMenu(wxFrame* frame, int id, bool checked = false) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetInt(checked ? 1 : 0);
    command.SetEventObject(frame);
    frame->ProcessWindowEvent(command);
}

// Chooses an entry of the diagram window's temperature list the way the user does:
// selection, then its event.
inline void chooseTemperature(KelvoDia1Frame* frame, int entry) {
    wxComboBox* combo = frame->comboResults();
    combo->SetSelection(entry);
    wxCommandEvent selected(wxEVT_COMBOBOX, combo->GetId());
    selected.SetEventObject(combo);
    selected.SetInt(entry);
    combo->ProcessWindowEvent(selected);
}

}  // namespace pxc::testing
