#pragma once
// The application object and the main window: menus, toolbar with the method choice,
// the parameter panel and its commands over the state of the current experiment.
#include <wx/wx.h>
#include <wx/gbsizer.h>

#include <functional>
#include <memory>

#include "files/CheckedMatrix.h"
#include "files/ExperimentFile.h"
#include "files/ExperimentStructure.h"
#include "files/ParameterSet.h"
#include "gui/MainWindowState.h"
#include "gui/TestHooks.h"

class RunControl;

class MyApp : public wxApp {
public:
    bool OnInit() override;
    // Memory running out inside a command is reported and the program goes on.
    bool OnExceptionInMainLoop() override;
    // `pxc-gui [EXPERIMENT]`: an experiment to open at start-up.
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

private:
    wxString m_startupExperiment;
};

// Command and control ids of the main window.
enum {
    ID_NEW_EXPERIMENT = 1,
    ID_SAVE_EXPERIMENT = 2,
    ID_OPEN_EXPERIMENT = 3,
    ID_PRINT_EXPERIMENT = 4,
    ID_PRINT_PREVIEW = 5,
    ID_START_ALGORITHM = 6,
    ID_RESULTS_SPMC = 7,
    ID_RESULTS_SC = 8,
    ID_INFO = 9,
    ID_KNEAR_TEXT = 10,
    ID_MINS_TEXT = 11,
    ID_MATRIX_DIALOG = 12,
    ID_STABMIN_TEXT = 13,
    ID_Q_TEXT = 14,
    ID_MCS_TEXT = 15,
    ID_SCHWELLE_TEXT = 16,
    ID_TMIN_TEXT = 17,
    ID_TMAX_TEXT = 18,
    ID_NTSTEPS_TEXT = 19,
    ID_DELTATMIN_TEXT = 20,
    ID_LOAD_MATRIX = 21,
    ID_SAVE_BUTTON = 22,
    ID_START_BUTTON = 23,
    ID_RESULTS_BUTTON = 24,
    ID_CLOSE_BUTTON = 25,
    ID_CHANGE_VALUES = 26,
    ID_EXPERIMENT_PATH = 27,
    ID_GAUGE = 28,
    ID_RADIO_SPMC = 29,
    ID_RADIO_SC = 30,
    ID_TOLERANZ_TEXT = 31,
    ID_GENERATE_MATRIX = 305,
};

// "There are no results to be displayed. ..."
extern const char* const kNoResults;

// Message box of the main window: modal, title "Message", OK, centred, no parent.
void ShowMessage(const wxString& text);

// The help document beside the executable: "help.pdf" in its folder, the components
// joined with "/".
wxString HelpDocumentPath(const wxString& executablePath, wxChar separator);

class MyFrame : public wxFrame {
public:
    explicit MyFrame(const wxString& title);
    // Closing the main window ends the application: the result windows close with it.
    ~MyFrame() override;

    // Command handlers (the static event table binds them).
    void OnNewExperiment(wxCommandEvent& event);
    void OnSaveExperiment(wxCommandEvent& event);
    void OnOpenExperiment(wxCommandEvent& event);
    void OnPrintExperiment(wxCommandEvent& event);
    void OnPrintPreview(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnStartAlgorithm(wxCommandEvent& event);
    void OnShowDiagr1(wxCommandEvent& event);
    void OnShowDiagr2(wxCommandEvent& event);
    void OnInfo(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnGenerateMatrix(wxCommandEvent& event);
    void OnClickLoad(wxCommandEvent& event);
    void OnClickResults(wxCommandEvent& event);
    void OnCheckboxOK(wxCommandEvent& event);

    // Open Experiment after its file dialog: reads `path` into the window.
    void openExperiment(const wxString& path);

    void createMenu();
    void createToolBar();
    void createControls();
    void disableMenuResults();
    void enableOtherParams(bool enable);

    // Parameter checks; empty strings when nothing is wrong.
    wxString CheckTextCtrlIsEmpty();
    wxString CheckTextCtrlIsNumber();
    // 0 nothing modified, 1 a parameter, 2 the matrix path (wins over 1).
    int CheckTextCtrlIsModified();
    // Puts a newly chosen matrix into the matrix field as "Load matrix" does: as an
    // edit, with the load flag set and the last check forgotten.
    void TakeMatrixPath(const wxString& path);
    // Checks the file named by the matrix path control; sets m_NumberOfRows.
    bool CheckMatrix();

    void ShowDiagram1();
    void ShowDiagram2();
    // The result window of the records the current experiment file holds, or a message
    // why there is none (the result items then go off).
    void showResultsOfExperiment();

    // The text control of a parameter, and all eleven texts as they stand.
    wxTextCtrl* parameterControl(pxc::ParamIndex p) const;
    pxc::ParameterTexts parameterTexts() const;
    // The path of the matrix and of the experiment as 8-bit strings for the files layer.
    std::string matrixPathText() const;
    std::string experimentPathText() const;

    wxToolBar* m_Toolbar = nullptr;
    wxPanel* mPanel = nullptr;
    wxPanel* m_params_panel = nullptr;
    wxPanel* m_matrix_panel = nullptr;
    wxPanel* m_otherparams_panel = nullptr;
    wxStaticBoxSizer* m_params_box = nullptr;
    wxStaticBoxSizer* m_matrix_box = nullptr;
    wxStaticBoxSizer* m_otherparams_box = nullptr;
    wxTextCtrl* m_knear_text = nullptr;
    wxStaticText* m_knear_label = nullptr;
    wxTextCtrl* m_mins_text = nullptr;
    wxStaticText* m_mins_label = nullptr;
    wxButton* m_matrix_button = nullptr;
    wxTextCtrl* m_matrix_dialog = nullptr;
    wxStaticText* m_matrix_search_label = nullptr;
    wxStaticText* m_matrix_label = nullptr;
    wxTextCtrl* m_stabmin_text = nullptr;
    wxStaticText* m_stabmin_label = nullptr;
    wxTextCtrl* m_Q_text = nullptr;
    wxStaticText* m_Q_label = nullptr;
    wxTextCtrl* m_MCS_text = nullptr;
    wxStaticText* m_MCS_label = nullptr;
    wxTextCtrl* m_schwelle_text = nullptr;
    wxStaticText* m_schwelle_label = nullptr;
    wxTextCtrl* m_Tmin_text = nullptr;
    wxStaticText* m_Tmin_label = nullptr;
    wxTextCtrl* m_Tmax_text = nullptr;
    wxStaticText* m_Tmax_label = nullptr;
    wxTextCtrl* m_NTsteps_text = nullptr;
    wxStaticText* m_NTsteps_label = nullptr;
    wxTextCtrl* m_deltaTmin_text = nullptr;
    wxStaticText* m_deltaTmin_label = nullptr;
    wxTextCtrl* m_toleranz_text = nullptr;
    wxStaticText* m_toleranz_label = nullptr;
    wxStaticText* m_Experiment_label = nullptr;
    wxStaticText* m_Experiment_path = nullptr;
    wxStaticText* m_Gauge_label = nullptr;
    wxGauge* m_Gauge = nullptr;
    wxStaticText* m_Message_ReadMatrix = nullptr;
    wxMenu* m_resultsMenu = nullptr;
    wxRadioButton* m_RadioButton_SPMC = nullptr;
    wxRadioButton* m_RadioButton_SC = nullptr;
    wxCheckBox* m_changeValue_box = nullptr;
    wxButton* m_save_button = nullptr;
    wxButton* m_start_button = nullptr;
    wxButton* m_results_button = nullptr;
    wxButton* m_close_button = nullptr;
    wxGridBagSizer* m_panelsizer = nullptr;
    wxGridBagSizer* m_topsizer = nullptr;
    wxGridBagSizer* m_params_sizer = nullptr;
    wxGridBagSizer* m_matrix_sizer = nullptr;
    wxGridBagSizer* m_otherparams_sizer = nullptr;
    wxBoxSizer* m_buttons_sizer = nullptr;
    wxBoxSizer* m_label_sizer = nullptr;
    wxStaticText* m_frame_label = nullptr;

    // The current experiment's flags, offered results and run; changed only by its
    // transitions, shown by showState().
    MainWindowState m_state;
    // Brings the controls in line with m_state now (the update-UI handlers also run
    // whenever the window is idle): during a run everything that could touch the
    // experiment is disabled and Start reads Stop; otherwise the result command of
    // the offered method and, with "Change values", the other parameters are enabled.
    void showState();

    // Where tests look into a run; empty in the program.
    TestHooks m_testHooks;

    // The run on its worker thread, and the window's busy state meanwhile.
    std::unique_ptr<RunControl> m_run;

protected:
    // Commands and closing during a run go to the run control first.
    bool TryBefore(wxEvent& event) override;

private:
    // The steps of the start command, inside its exception guard.
    void startAlgorithm();
    // Between Save and Start: 2 the matrix path, 1 a parameter or the method differs
    // from what Save wrote to the current experiment file, else 0.
    int CheckEditedSinceSave() const;
    // The matrix step of Save: checks the matrix unless the last check was made on the
    // same file, unchanged, and decides m_MatrixOK.
    void matrixStep();
    // After Save's matrix step: the check's warning (points at distance 0) in the
    // status bar.
    void showMatrixWarning();
    // Start: false, after saying so, when the matrix file changed or vanished since
    // its check.
    bool matrixUnchangedSinceSave(const std::string& path);
    // The file step of Save: the save dialog and the experiment file.
    void saveExperimentFile();
    // After Open: the result items, gauge, status line and flags follow whether the
    // file holds the complete records of its method.
    void showStoredResults(pxc::ResultsState state, pxc::Method method);
    // Results asked for while the window knows of none: the file is read again, as a
    // run of another process may have completed it since it was opened. True when it
    // now holds complete results (the result items are enabled); otherwise the user
    // is told why not (no results, or a run still going on).
    bool lookAgainForResults();
    // The matrix path as an experiment file holds it: shown even in an 8-bit encoding,
    // and handed on byte for byte while the text is not edited.
    void setMatrixPathFromFile(const std::string& path);
    // Turns both method buttons off.
    void deselectMethods();
    // The update-UI handlers that show m_state.
    void bindStateUpdates();
    // The method chosen on the toolbar.
    pxc::Method chosenMethod() const;

    wxRadioButton* m_noMethodChosen = nullptr;  // hidden member of the method group

    // The matrix path of the last Open, as its file holds it.
    std::string m_openedMatrixPath;

    // The last matrix check with the file it was made on.
    pxc::CheckedMatrix m_checkedMatrix;

    // What the last successful Save wrote, and where.
    pxc::ExperimentInput m_savedInput;
    wxString m_savedPath;

    wxDECLARE_EVENT_TABLE();
};
