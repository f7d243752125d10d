// What the main window shows of the records an experiment file holds: after Open the
// result items, gauge and status line follow the file, and the result commands open
// the window of the records actually in it.
#include <algorithm>
#include <climits>

#include "files/RunLock.h"
#include "gui/FileText.h"
#include "gui/kelvo-app.h"

const char* const kNoResults =
    "There are no results to be displayed.\nPlease create a new experiment and start the algorithm or open some "
    "stored experiment.";

namespace {

const char* const kIncomplete = "The results in this file are incomplete";
const char* const kRunGoingOn = "A run of this experiment is still going on";

}  // namespace

void MyFrame::setMatrixPathFromFile(const std::string& path) {
    m_openedMatrixPath = path;
    m_matrix_dialog->SetValue(fromFileText(path));
    m_matrix_dialog->DiscardEdits();
}

void MyFrame::showStoredResults(pxc::ResultsState state, pxc::Method method) {
    const bool complete = state == pxc::ResultsState::Complete;
    // The experiment shown is the file opened, not one this window saved and may run.
    m_state.resultsRead(complete, method);
    showState();
    long ntSteps = 0;
    pxc::parseInteger(parameterTexts()[pxc::P_NTsteps], ntSteps);
    const int full = static_cast<int>(std::max(0L, std::min(ntSteps, long{INT_MAX})));
    m_Gauge->SetRange(full);
    m_Gauge->SetValue(complete ? full : 0);
    switch (state) {
        case pxc::ResultsState::Complete:
            m_Message_ReadMatrix->SetLabel("Calculations have been completed");
            break;
        case pxc::ResultsState::Incomplete:
            m_Message_ReadMatrix->SetLabel(kIncomplete);
            break;
        case pxc::ResultsState::None:
            m_Message_ReadMatrix->SetLabel("");
            break;
    }
    // Records that another process is still writing are not incomplete, only unfinished.
    if (!complete && !pxc::runGoingOnProblem(experimentPathText()).empty())
        m_Message_ReadMatrix->SetLabel(kRunGoingOn);
}

bool MyFrame::lookAgainForResults() {
    const std::string path = experimentPathText();
    pxc::ExperimentInput input;
    std::vector<std::string> lines;
    std::string error;
    if (path.empty() || !pxc::readExperimentFile(path, input, &lines, error) ||
        !pxc::experimentStructureFault(path, lines).empty()) {
        ShowMessage(kNoResults);
        return false;
    }
    const std::string goingOn = pxc::runGoingOnProblem(path);
    if (!goingOn.empty()) {
        m_Message_ReadMatrix->SetLabel(kRunGoingOn);
        ShowMessage(fromFileText(goingOn));
        return false;
    }
    const pxc::ResultsState state = pxc::resultsState(lines, input.method);
    if (state != pxc::ResultsState::Complete) {
        ShowMessage(kNoResults);
        return false;
    }
    showStoredResults(state, input.method);
    return true;
}

void MyFrame::showResultsOfExperiment() {
    const std::string path = experimentPathText();
    // No command writes a file from an empty path (a report would be named ".pdf").
    if (path.empty()) {
        disableMenuResults();
        ShowMessage(kNoResults);
        return;
    }
    pxc::ExperimentInput input;
    std::vector<std::string> lines;
    std::string error;
    if (!pxc::readExperimentFile(path, input, &lines, error) ||
        !(error = pxc::experimentStructureFault(path, lines)).empty()) {
        disableMenuResults();
        ShowMessage(fromFileText(error));
        return;
    }
    const std::string goingOn = pxc::runGoingOnProblem(path);
    if (!goingOn.empty()) {
        disableMenuResults();
        ShowMessage(fromFileText(goingOn));
        return;
    }
    if (pxc::resultsState(lines, input.method) != pxc::ResultsState::Complete) {
        disableMenuResults();
        ShowMessage(fromFileText("The experiment file '" + path + "' holds no complete results.\n") + kNoResults);
        return;
    }
    const bool spmc = input.method == pxc::Method::Superparamagnetic;
    m_state.resultsOffered(spmc ? pxc::Method::Superparamagnetic : pxc::Method::Sequential);
    showState();
    if (spmc) ShowDiagram1();
    else ShowDiagram2();
}
