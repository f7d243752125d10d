#include "gui/ResultDispatch.h"

#include <iostream>

#include "gui/KelvoDiagram2.h"
#include "report/ExperimentReports.h"

// The result windows are added by their own modules; until then nothing opens.
void ShowSuperparamagneticResults(wxFrame*, const std::string&) {}

void ShowSequentialResults(wxFrame* mainFrame, const std::string& experimentPath) {
    auto* frame = new KelvoDia2Frame(mainFrame, experimentPath);
    frame->Show(true);

    // The report beside the experiment file is written anew each time; a report that
    // cannot be written leaves the tree window open.
    const pxc::SequentialReportOutcome report = pxc::writeSequentialReport(experimentPath);
    std::cout << "Experiment: " << experimentPath << "\nReport: " << report.reportPath
              << "\n[Results] line: " << report.resultsLine << std::endl;
    if (!report.ok) std::cerr << "Report not written: " << report.error << std::endl;
}
