#pragma once
// The cluster-size diagram window of a superparamagnetic run: the plot of cluster
// size against temperature, the list of cluster sizes at a chosen temperature, and
// "Evaluate", which writes the evaluation file and the PDF report of that
// temperature and opens the report.
#include <memory>
#include <string>

#include <wx/frame.h>
#include <wx/gdicmn.h>

class mpWindow;
class mpScaleX;
class mpScaleY;
class mpInfoCoords;
class KelvoDataSet;
class wxPanel;
class wxStaticText;
class wxComboBox;
class wxListBox;
class wxButton;
class DiagramSuggestion;
class WindowPrinting;

class KelvoDia1Frame : public wxFrame {
public:
    enum {
        ID_QUIT = 108,
        ID_ABOUT = 109,
        ID_PRINT = 110,
        ID_PRINT_PREVIEW = 111,
        ID_ALIGN_X_AXIS = 112,
        ID_ALIGN_Y_AXIS = 113,
        ID_TOGGLE_GRID = 114,
        ID_TOGGLE_SCROLLBARS = 115,
        ID_TOGGLE_INFO = 116,
        ID_SAVE_SCREENSHOT = 117,
        ID_COMBO_RESULTS = 118,
        ID_LISTBOX_RESULTS = 119,
        ID_BUTTON_EVALUATE = 120,
    };

    // `parent` is not used: the diagram is a top-level window of its own. The path is
    // copied. The caller shows the window.
    KelvoDia1Frame(wxFrame* parent, const std::string& resultpath);
    ~KelvoDia1Frame() override;

    void OnQuit(wxCommandEvent& event);
    void OnFit(wxCommandEvent& event);
    void OnZoomIn(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnAlignXAxis(wxCommandEvent& event);
    void OnAlignYAxis(wxCommandEvent& event);
    void OnToggleGrid(wxCommandEvent& event);
    void OnToggleScrollbars(wxCommandEvent& event);
    void OnToggleInfoLayer(wxCommandEvent& event);
    void OnPrintPreview(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnSaveScreenshot(wxCommandEvent& event);
    void OnComboResultsUpdate(wxCommandEvent& event);
    void OnButtonEvaluate(wxCommandEvent& event);

    const std::string& experimentPath() const { return m_pathExperiment; }
    mpWindow* plotWindow() const { return m_plot; }
    KelvoDataSet* dataSet() const { return m_dataSet; }
    mpInfoCoords* infoLayer() const { return nfo; }
    wxComboBox* comboResults() const { return mCombo_Results; }
    wxListBox* listBoxResults() const { return mListBox_Results; }
    wxStaticText* tmaxText() const { return m_Tmax_value; }
    int axesPosition(int axis) const { return axesPos[axis]; }
    bool ticksShown() const { return ticks; }
    bool evaluateFileFirstCreated() const { return m_flag_fileEvaluate_first_created; }
    // The suggested temperature and the views that help choose one.
    DiagramSuggestion* suggestionViews() const { return m_suggestionViews.get(); }

private:
    void BuildMenus();
    void BuildPlot();
    // Print, preview and screenshot of the plot.
    void BuildPrinting();
    void BuildPanel();
    // Makes the temperature box as wide as its longest text needs.
    void WidenTemperatureBox();
    // The list grows downwards (the Evaluate button below it) until its lines fit or
    // the panel's height is used; it never gets smaller than it was built.
    void FitResultsList();
    // Moves axis 0 (x) or 1 (y) to the next of its five alignments.
    void AdvanceAxisAlignment(int axis);

    std::string m_pathExperiment;
    mpWindow* m_plot = nullptr;
    mpScaleX* m_scaleX = nullptr;
    mpScaleY* m_scaleY = nullptr;
    KelvoDataSet* m_dataSet = nullptr;  // owned by m_plot, like every layer
    mpInfoCoords* nfo = nullptr;

    wxPanel* m_resultsPanel = nullptr;
    wxStaticText* m_Diagram_titel = nullptr;
    wxStaticText* m_Tmax_value = nullptr;
    wxStaticText* m_Combo_Results_label = nullptr;
    wxComboBox* mCombo_Results = nullptr;
    wxListBox* mListBox_Results = nullptr;
    wxButton* mBut_Evaluate = nullptr;

    int m_titleRoom = 0;  // height of the title row's text with its gap to the plot area
    int axesPos[2] = {0, 0};
    bool ticks = true;
    bool m_flag_fileEvaluate_first_created = true;
    std::unique_ptr<DiagramSuggestion> m_suggestionViews;
    std::unique_ptr<WindowPrinting> m_printing;

    wxDECLARE_EVENT_TABLE();
};
