// The matrix check of Save and its use by Start: a check holds for the file it was
// made on, unchanged; Save checks again whenever the path or the file differs, and
// Start refuses a file that changed or vanished since.
#include <iostream>

#include "engine/InputFile.h"
#include "engine/RunSetup.h"
#include "gui/FileText.h"
#include "gui/kelvo-app.h"

bool MyFrame::CheckMatrix() {
    m_state.matrixCheckBegun();
    const std::string path = matrixPathText();
    m_checkedMatrix = pxc::CheckedMatrix::check(path, [this](long rows) {
        m_state.rowsCounted(static_cast<int>(rows));
        if (rows > 1000) ShowMessage("This is a large matrix. The check can take a while. Press 'OK'");
    });
    const pxc::MatrixCheckResult& result = m_checkedMatrix.result;
    if (result.status == pxc::MatrixStatus::NotOpened) {
        // A device or FIFO is named as such: it opens, but is no file of values.
        ShowMessage(pxc::isSpecialFile(path)
                        ? "The matrix file cannot be used: " + wxString::FromUTF8(pxc::inputFileProblem(path))
                        : wxString("File is not opened"));
    }
    std::cout << "Matrix check of " << path << ": " << result.rows << " lines, " << result.reason() << std::endl;
    // A run takes at most maxindex points: such a matrix is refused here, not by a run.
    return result.valid() && !pxc::tooManyPoints(result);
}

void MyFrame::matrixStep() {
    const std::string path = matrixPathText();
    if (!m_state.flags().m_MatrixChecked || !m_checkedMatrix.holdsFor(path)) {
        m_Message_ReadMatrix->SetLabel(wxString("Checking matrix...").Pad(58 - 18));
        m_Message_ReadMatrix->Update();
        const bool valid = CheckMatrix();
        m_state.matrixChecked(valid);
    }
    const pxc::MatrixCheckResult& checked = m_checkedMatrix.result;
    if (m_state.flags().m_MatrixOK && checked.graph) {
        // A neighbour-graph file: superparamagnetic runs only, with at most as many
        // neighbours per point as the file holds.
        long knear = 0;
        pxc::parseInteger(parameterTexts()[pxc::P_knear], knear);
        std::string problem = pxc::sequentialGraphProblem(checked, chosenMethod());
        if (problem.empty()) problem = pxc::graphNeighboursProblem(checked, knear);
        if (!problem.empty()) {
            ShowMessage(wxString::FromUTF8(problem));
            // Checked again at the next Save, with the parameters then.
            m_state.matrixChecked(false);
            m_state.matrixChosen();
            return;
        }
        m_Message_ReadMatrix->SetLabel(wxString("Neighbour graph is valid").Pad(55 - 24));
        return;
    }
    if (m_state.flags().m_MatrixOK) {
        m_Message_ReadMatrix->SetLabel(wxString("Distance matrix is valid").Pad(55 - 24));
        return;
    }
    // Said at every Save the matrix stops, so a Save never ends without a word.
    const pxc::MatrixCheckResult& result = m_checkedMatrix.result;
    if (result.status == pxc::MatrixStatus::Changed)
        ShowMessage(fromFileText(pxc::matrixFault(path, result)));
    else if (pxc::tooManyPoints(result))
        ShowMessage(wxString::FromUTF8(pxc::tooManyPointsText(result.rows)));
    else
        ShowMessage(wxString(pxc::kMatrixNotValidText) + "\n" + fromFileText(pxc::matrixFault(path, result)));
}

void MyFrame::showMatrixWarning() {
    // Valid, but points at distance 0 never become neighbours: said in the status bar,
    // and taken back when the next matrix saved has none.
    static const wxString kWarning = "Matrix warning: ";
    const std::string warning = pxc::zeroDistanceWarning(m_checkedMatrix.result.zeroPairs);
    if (!warning.empty())
        SetStatusText(kWarning + wxString::FromUTF8(warning.c_str()), 0);
    else if (GetStatusBar() && GetStatusBar()->GetStatusText(0).StartsWith(kWarning))
        SetStatusText("", 0);
}

bool MyFrame::matrixUnchangedSinceSave(const std::string& path) {
    const std::string change = pxc::matrixChangedSinceCheck(m_checkedMatrix, path);
    if (change.empty()) return true;
    // The experiment must be saved again, which checks the file anew.
    m_state.matrixChangedSinceSave();
    ShowMessage(fromFileText(change) + "\nPlease save the experiment and press 'start' again");
    return false;
}
