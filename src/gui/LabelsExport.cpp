/*
 * Adds the export command to a window's menu and carries it out. Choosing the entry asks the
 * window's source to fill a request, then ExportLabels() lets the user pick a file, turns the
 * request into an order and reports the outcome.
 */
#include "gui/LabelsExport.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "actions/ExportLabels.h"

void AddExportLabelsItem(wxFrame* frame, wxMenu* fileMenu, int id, LabelsRequestSource source) {
    fileMenu->AppendSeparator();
    fileMenu->Append(id, "Export labels...", "Write the cluster number of every point as CSV");
    // The handler runs long after this function has returned, so it holds its own copies of the
    // frame pointer and the source.
    frame->Bind(
        wxEVT_MENU,
        [frame, source](wxCommandEvent&) {
            pxc::LabelsRequest request;
            if (source(request)) ExportLabels(frame, request);
        },
        id);
}

void ExportLabels(wxFrame* frame, const pxc::LabelsRequest& request) {
    const wxFileName proposed(wxString::FromUTF8(pxc::defaultLabelsPath(request).c_str()));
    const wxString path = wxFileSelector("Export labels", proposed.GetPath(), proposed.GetFullName(), "csv",
                                         "CSV files (*.csv)|*.csv|All files (*.*)|*.*",
                                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT, frame);
    // An empty path means the user cancelled, so nothing is written or reported.
    if (path.empty()) return;
    // The dialog asked before replacing a file; an input is never replaced.
    pxc::LabelsOrder order;
    order.experimentPath = request.experimentPath;
    // With an empty text the order's temperature stays as it was default-built.
    if (!request.temperatureText.empty()) order.temperature = request.temperatureText;
    order.minSize = request.minSize;
    order.stable = request.stable;
    order.output = path.utf8_string();
    order.force = true;
    order.otherFile = "choose another file";
    const pxc::LabelsOutcome outcome = pxc::exportLabels(order);
    if (outcome.status != pxc::LabelsOutcome::Status::Written) {
        wxMessageBox(wxString::FromUTF8(outcome.error.c_str()), "Message", wxOK | wxCENTRE);
        return;
    }
    // A frame without a status bar gets no success message.
    if (frame->GetStatusBar()) frame->SetStatusText("Labels written to " + path);
}
