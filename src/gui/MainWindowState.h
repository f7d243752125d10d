#pragma once
// The state of the main window's current experiment, without the window: the seven
// flags under their established names, which result command is offered, and whether a
// run goes on. Only the named transitions below change it; the window calls them from
// its commands and shows the state through its update-UI handlers (which controls are
// enabled), so a test drives and reads the same transitions.
#include "files/ExperimentFile.h"

struct MainWindowFlags {
    bool m_Flag_LoadMatrix = false;            // a matrix path has been entered
    bool m_Flag_SaveExperiment = false;        // saved to a file that has not been run yet
    bool m_Flag_CompleteCalculations = false;  // the current experiment holds completed results
    int m_ParameterAenderung = 0;              // last modification check: 0, 1 a parameter, 2 the matrix path
    bool m_MatrixOK = false;                   // the last matrix check found the matrix valid
    bool m_MatrixChecked = false;              // the matrix of the last "Load matrix" has been checked
    int m_NumberOfRows = 0;                    // lines of the matrix file found by the last check

    bool operator==(const MainWindowFlags& other) const;
};

class MainWindowState {
public:
    const MainWindowFlags& flags() const { return m_flags; }
    // The method whose result command (menu item and Results button) is offered.
    pxc::Method results() const { return m_results; }
    bool running() const { return m_running; }

    // "Load matrix": its dialog opens, then a file is chosen (or a path imported).
    void matrixDialogOpened();
    void matrixChosen();
    // Save: the matrix path is read at its start; the matrix check counts the file's
    // rows and decides; the save dialog opens and a file is written or not; every
    // Save ends with `saveEnded`.
    void saveBegun(bool matrixPathEntered);
    void matrixCheckBegun();
    void rowsCounted(int rows);
    void matrixChecked(bool valid);
    void saveDialogOpened();
    void experimentSaved();
    void experimentNotSaved();
    void saveEnded();
    // New: nothing completed.
    void experimentCleared();
    // Open, or results found again: the file's records decide.
    void resultsRead(bool complete, pxc::Method method);
    // The experiment is no longer the one the results belong to.
    void resultsWithdrawn();
    // Start: the result of the modification check; a modification clears what was
    // completed and asks for a new Save. True when modified.
    bool modificationChecked(int modification);
    // Start found the matrix file changed since its check: Save again.
    void matrixChangedSinceSave();
    // Results found in the file when asked for: their method's command is offered.
    void resultsOffered(pxc::Method method);
    // A run on the worker thread: started, ended; a completed run offers its results
    // and wants a new Save before the next run (any other end leaves the flags as
    // before Start).
    void runStarted();
    void runEnded();
    void runCompleted(pxc::Method method);

private:
    MainWindowFlags m_flags;
    pxc::Method m_results = pxc::Method::None;
    bool m_running = false;
};
