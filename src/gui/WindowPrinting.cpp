/*
 * Drives the print, preview and screenshot commands of one window from the two setups handed to
 * the constructor. Print and Preview both take their settings from StartData and ask makePrintout
 * for fresh printouts, so nothing drawn is kept between commands. When remembered settings are
 * given, a confirmed Print writes the final ones back, and the next command starts from them.
 * SaveScreenshot stands apart and uses only the screenshot setup. BindCommands connects all of
 * this to menu ids.
 */
#include "gui/WindowPrinting.h"

#include <memory>

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include "gui/FileText.h"
#include "gui/ResultWindowPlace.h"
#include "gui/ScreenshotFile.h"
#include "plot/mpPrintout.h"

namespace {

void showMessage(const wxString& text, const wxString& title) {
    wxMessageBox(text, title, wxOK | wxCENTRE, nullptr);
}

}  // namespace

// The lambda holds the bare plot pointer, so the plot must live as long as the returned setup is
// used. The caption is worked out once here and copied into the lambda.
PrintSetup PlotPrintSetup(mpWindow* plot, const std::string& experimentPath) {
    PrintSetup print;
    const wxString caption = fromFileText(ExperimentNameText(experimentPath));
    print.makePrintout = [plot, caption](const wxString& title) { return new mpPrintout(plot, title, caption); };
    print.startData.SetOrientation(wxLANDSCAPE);
    return print;
}

WindowPrinting::WindowPrinting(wxWindow* owner, PrintSetup print, ScreenshotSetup screenshot)
    : m_owner(owner), m_print(std::move(print)), m_screenshot(std::move(screenshot)) {}

const wxPrintData& WindowPrinting::StartData() const {
    return m_print.remembered != nullptr ? *m_print.remembered : m_print.startData;
}

void WindowPrinting::Preview() {
    // The preview keeps its own copy of the settings.
    wxPrintDialogData dialogData(StartData());
    // Two printouts: one shown, one for printing from the preview frame.
    auto* preview = new wxPrintPreview(m_print.makePrintout(m_print.titles.previewPrintout),
                                       m_print.makePrintout(m_print.titles.previewPrintout), &dialogData);
    // A preview without a working printer setup cannot be shown.
    if (!preview->IsOk()) {
        // The preview owns both printouts and deletes them with itself. No frame has taken it over
        // yet, so it must be deleted here.
        delete preview;
        showMessage("There was a problem previewing.\nPerhaps your current printer is not set correctly?",
                    m_print.titles.previewFailure);
        return;
    }
    // The toolkit owns the frame, and the frame the preview with its printouts.
    auto* frame = new wxPreviewFrame(preview, m_owner, m_print.titles.previewFrame, wxPoint(100, 100),
                                     wxSize(600, 650), wxDEFAULT_FRAME_STYLE, "frame");
    frame->Centre(wxBOTH);
    // Initialize builds the frame's canvas and control bar, so it has to come before Show.
    frame->Initialize();
    frame->Show();
}

void WindowPrinting::Print() {
    wxPrintDialogData dialogData(StartData());
    wxPrinter printer(&dialogData);
    // wxPrinter does not take over the printout, so it is freed here on every way out.
    const std::unique_ptr<wxPrintout> printout(m_print.makePrintout(m_print.titles.printPrintout));
    if (printer.Print(m_owner, printout.get(), true)) {
        // The user's choices serve the next print or preview.
        if (m_print.remembered != nullptr) *m_print.remembered = printer.GetPrintDialogData().GetPrintData();
        return;
    }
    if (!m_print.reportPrintOutcome) return;
    if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        showMessage("There was a problem printing.\nPerhaps your current printer is not set correctly?", "Printing");
    else
        showMessage("You canceled printing", "Printing");
}

void WindowPrinting::SaveScreenshot() {
    if (m_screenshot.plot == nullptr) return;
    const long style = wxFD_SAVE | (m_screenshot.askBeforeReplacing ? wxFD_OVERWRITE_PROMPT : 0);
    wxFileDialog dialog(m_owner, "Save a screenshot", wxEmptyString, wxEmptyString, m_screenshot.wildcard, style,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK) return;
    // The extension decides the format, not the filter chosen in the dialog.
    SaveScreenshotFile(m_owner, m_screenshot.plot, dialog.GetPath(), m_screenshot.size(),
                       m_screenshot.experimentPath);
}

void WindowPrinting::BindCommands(wxWindow& window, int previewId, int printId, int screenshotId) {
    // The handlers hold this object's address, so it must live as long as the window can send
    // these commands.
    window.Bind(wxEVT_MENU, [this](wxCommandEvent&) { Preview(); }, previewId);
    window.Bind(wxEVT_MENU, [this](wxCommandEvent&) { Print(); }, printId);
    if (screenshotId != wxID_NONE) window.Bind(wxEVT_MENU, [this](wxCommandEvent&) { SaveScreenshot(); }, screenshotId);
}
