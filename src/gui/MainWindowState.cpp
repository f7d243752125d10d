/*
 * Turns the events of the window's commands into changes of one set of flags, an offered result
 * method and a running mark. Each transition writes only the fields its event decides and checks
 * no earlier call, so the flags mean what they say only if the caller keeps the order. A matrix
 * check, for instance, goes matrixCheckBegun, rowsCounted, matrixChecked.
 */
#include "gui/MainWindowState.h"

bool MainWindowFlags::operator==(const MainWindowFlags& o) const {
    return m_Flag_LoadMatrix == o.m_Flag_LoadMatrix && m_Flag_SaveExperiment == o.m_Flag_SaveExperiment &&
           m_Flag_CompleteCalculations == o.m_Flag_CompleteCalculations &&
           m_ParameterAenderung == o.m_ParameterAenderung && m_MatrixOK == o.m_MatrixOK &&
           m_MatrixChecked == o.m_MatrixChecked && m_NumberOfRows == o.m_NumberOfRows;
}

void MainWindowState::matrixDialogOpened() { m_flags.m_MatrixChecked = false; }

void MainWindowState::matrixChosen() {
    m_flags.m_MatrixChecked = false;
    m_flags.m_Flag_LoadMatrix = true;
}

void MainWindowState::saveBegun(bool matrixPathEntered) { m_flags.m_Flag_LoadMatrix = matrixPathEntered; }

// Zero first, so a check that ends before counting does not keep an earlier file's row number.
void MainWindowState::matrixCheckBegun() { m_flags.m_NumberOfRows = 0; }

void MainWindowState::rowsCounted(int rows) { m_flags.m_NumberOfRows = rows; }

void MainWindowState::matrixChecked(bool valid) {
    m_flags.m_MatrixOK = valid;
    m_flags.m_MatrixChecked = true;
}

// Opening the dialog already drops the saved mark; only experimentSaved sets it again.
void MainWindowState::saveDialogOpened() { m_flags.m_Flag_SaveExperiment = false; }

void MainWindowState::experimentSaved() { m_flags.m_Flag_SaveExperiment = true; }

void MainWindowState::experimentNotSaved() { m_flags.m_Flag_SaveExperiment = false; }

void MainWindowState::saveEnded() {
    m_flags.m_Flag_CompleteCalculations = false;
    m_flags.m_ParameterAenderung = 0;
}

void MainWindowState::experimentCleared() { m_flags.m_Flag_CompleteCalculations = false; }

void MainWindowState::resultsRead(bool complete, pxc::Method method) {
    // An incomplete file offers nothing, whatever method is passed with it.
    m_results = complete ? method : pxc::Method::None;
    // The experiment shown is the file read, not one this window saved and may run.
    m_flags.m_Flag_SaveExperiment = false;
    m_flags.m_Flag_CompleteCalculations = complete;
}

void MainWindowState::resultsWithdrawn() { m_results = pxc::Method::None; }

bool MainWindowState::modificationChecked(int modification) {
    // Stored before the test, so a result of 0 also replaces an earlier 1 or 2.
    m_flags.m_ParameterAenderung = modification;
    if (modification != 1 && modification != 2) return false;
    m_flags.m_Flag_CompleteCalculations = false;
    m_flags.m_Flag_SaveExperiment = false;
    return true;
}

void MainWindowState::matrixChangedSinceSave() { m_flags.m_Flag_SaveExperiment = false; }

void MainWindowState::runStarted() { m_running = true; }

void MainWindowState::resultsOffered(pxc::Method method) { m_results = method; }

// Clears the running mark alone; runCompleted leaves that mark set, so a completed run needs both
// calls.
void MainWindowState::runEnded() { m_running = false; }

void MainWindowState::runCompleted(pxc::Method method) {
    m_results = method;
    m_flags.m_Flag_CompleteCalculations = true;
    m_flags.m_Flag_SaveExperiment = false;
}
