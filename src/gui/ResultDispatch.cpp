#include "gui/ResultDispatch.h"

#include <iostream>

#include <wx/msgdlg.h>

#include "gui/FileText.h"
#include "gui/KelvoDiagram1.h"
#include "gui/KelvoDiagram2.h"
#include "gui/ResultWindowPlace.h"
#include "actions/SequentialReport.h"

// Each use opens a new diagram window with its own copy of the path; no report is
// written until an evaluation in that window.
void ShowSuperparamagneticResults(wxFrame* mainFrame, const std::string& experimentPath) {
    auto* frame = new KelvoDia1Frame(mainFrame, experimentPath);
    CascadeWindow(frame);
    frame->Show(true);
}

void ShowSequentialResults(wxFrame* mainFrame, const std::string& experimentPath) {
    auto* frame = new KelvoDia2Frame(mainFrame, experimentPath);
    CascadeWindow(frame);
    frame->Show(true);

    // The report beside the experiment file is written anew each time; a report that
    // cannot be written leaves the tree window open.
    // The tree window says itself what is wrong with the tree; the report never
    // replaces the experiment or its matrix.
    const pxc::ReportOutcome report = pxc::writeReportOf({experimentPath, true});
    std::cout << "Experiment: " << experimentPath << "\nReport: " << report.written.reportPath
              << "\n[Results] line: " << report.written.resultsLine << std::endl;
    if (!report.ok)
        wxMessageBox("The report could not be written:\n" + fromFileText(report.error), "Message",
                     wxOK | wxCENTRE, nullptr);
}
