/*
 * Builds the main window and carries an experiment from its fields through saving or opening to a
 * run and its results. The controls hold the texts, m_state holds what the commands may do next,
 * and showState brings the window into line with it. Save checks the fields and the matrix, writes
 * the file and keeps a copy of what it wrote; Start compares the fields with that copy before it
 * hands the run to m_run. The experiment label names the file that Start and the result windows
 * work on, so an empty label means there is nothing to run.
 */
#include "gui/kelvo-app.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "actions/TestMatrix.h"
#include "files/MatrixLocation.h"
#include "files/OutputTarget.h"
#include "engine/InputFile.h"
#include "engine/sequential_cl.h"
#include "files/ExperimentStructure.h"
#include "files/LadderLimit.h"
#include "files/MatrixCheck.h"
#include "gui/FileText.h"
#include "gui/GaugeProgress.h"
#include "gui/HelpLocation.h"
#include "gui/MainLabels.h"
#include "gui/MainIcons.h"
#include "gui/OpenDocument.h"
#include "gui/PointsImport.h"
#include "gui/RedrawnGauge.h"
#include "gui/ResultDispatch.h"
#include "gui/RunControl.h"
#include "gui/StartupExperiment.h"
#include "gui/WindowFit.h"
#include "pxc_config.h"

namespace {

// Both %s take the same pattern. With "*.*" the second filter becomes "All files (*.*)|*.*".
const char* const kOpenWildcardFormat = "Plain text (*.txt)|*.txt|All files (%s)|%s";

// The text after the last "." of a path, or the whole path when it has none.
wxString ExtensionOf(const wxString& path) { return path.AfterLast('.'); }

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

// Setting a text by program leaves the control unmodified, as only edits count.
void SetTextByProgram(wxTextCtrl* control, const wxString& text) {
    control->SetValue(text);
    control->DiscardEdits();
}

}  // namespace

// The box is modal: the caller goes on only after the user has closed it, so messages shown in a
// row appear one after another.
void ShowMessage(const wxString& text) { wxMessageBox(text, "Message", wxOK | wxCENTRE); }

// ---------------------------------------------------------------------------------
// Application

bool MyApp::OnInit() {
    wxInitAllImageHandlers();
    // The base class reads the command line here. When it returns false the program ends before a
    // window is made.
    if (!wxApp::OnInit()) return false;
    MyFrame* frame = new MyFrame("PXC-Clustering Tool ");
    frame->Show(true);
    // Opened only after the frame is shown, so the experiment is loaded into a finished window.
    if (!m_startupExperiment.empty()) OpenAtStartup(*frame, m_startupExperiment);
    return true;
}

// ---------------------------------------------------------------------------------
// Main window: construction

wxBEGIN_EVENT_TABLE(MyFrame, wxFrame)
    EVT_MENU(ID_NEW_EXPERIMENT, MyFrame::OnNewExperiment)
    EVT_MENU(ID_SAVE_EXPERIMENT, MyFrame::OnSaveExperiment)
    EVT_MENU(ID_OPEN_EXPERIMENT, MyFrame::OnOpenExperiment)
    EVT_MENU(ID_PRINT_PREVIEW, MyFrame::OnPrintPreview)
    EVT_MENU(ID_PRINT_EXPERIMENT, MyFrame::OnPrintExperiment)
    EVT_MENU(wxID_EXIT, MyFrame::OnQuit)
    EVT_MENU(ID_START_ALGORITHM, MyFrame::OnStartAlgorithm)
    EVT_MENU(ID_RESULTS_SPMC, MyFrame::OnShowDiagr1)
    EVT_MENU(ID_RESULTS_SC, MyFrame::OnShowDiagr2)
    EVT_MENU(ID_INFO, MyFrame::OnInfo)
    EVT_MENU(wxID_ABOUT, MyFrame::OnAbout)
    EVT_MENU(ID_GENERATE_MATRIX, MyFrame::OnGenerateMatrix)
    EVT_MENU(wxID_NEW, MyFrame::OnNewExperiment)
    EVT_MENU(wxID_SAVE, MyFrame::OnSaveExperiment)
    EVT_MENU(wxID_OPEN, MyFrame::OnOpenExperiment)
    EVT_MENU(wxID_PRINT, MyFrame::OnPrintExperiment)
    EVT_MENU(wxID_PREVIEW, MyFrame::OnPrintPreview)
    EVT_MENU(wxID_HELP, MyFrame::OnInfo)
    EVT_BUTTON(ID_LOAD_MATRIX, MyFrame::OnClickLoad)
    EVT_BUTTON(ID_SAVE_BUTTON, MyFrame::OnSaveExperiment)
    EVT_BUTTON(ID_START_BUTTON, MyFrame::OnStartAlgorithm)
    EVT_BUTTON(ID_RESULTS_BUTTON, MyFrame::OnClickResults)
    EVT_BUTTON(ID_CLOSE_BUTTON, MyFrame::OnQuit)
    EVT_CHECKBOX(ID_CHANGE_VALUES, MyFrame::OnCheckboxOK)
wxEND_EVENT_TABLE()

MyFrame::MyFrame(const wxString& title)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
              "frame") {
    // The order matters. createMenu and createToolBar run before the panel's controls exist, and
    // createMenu already reaches showState through disableMenuResults, so showState must cope with
    // controls that are not yet there. FitFrameToLayout needs m_panelsizer from createControls,
    // and m_run is made last, once the frame is complete.
    SetIcon(wxIcon(sample_xpm));
    bindStateUpdates();
    createMenu();
    createToolBar();
    createControls();
    CreateStatusBar(2, wxST_SIZEGRIP, wxID_ANY, "status_line");
    SetStatusText("Welcome to the PXC-Clustering Tool!", 0);
    FitFrameToLayout(this, m_panelsizer);
    m_run = std::make_unique<RunControl>(*this);
}

// The run control sees each event before the frame's own handlers, and a true result from
// intercept ends its handling here. m_run is tested first because events can arrive during
// construction, while it is still null.
bool MyFrame::TryBefore(wxEvent& event) {
    return (m_run && m_run->intercept(event)) || wxFrame::TryBefore(event);
}

void MyFrame::createMenu() {
    auto* fileMenu = new wxMenu;
    fileMenu->Append(ID_NEW_EXPERIMENT, "New Experiment\tAlt-1", "Create new experiment");
    fileMenu->Append(ID_SAVE_EXPERIMENT, "Save Experiment\tAlt-2", "Save current experiment");
    fileMenu->Append(ID_OPEN_EXPERIMENT, "Open Experiment\tAlt-3", "Open experiment");
    fileMenu->Append(ID_IMPORT_POINTS, "Import points...\tCtrl-I", "Turn a table of feature vectors into a distance matrix");
    // Bound here instead of in the event table, since the handler is a lambda and not a method of
    // the frame.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ImportPoints(this); }, ID_IMPORT_POINTS);
    fileMenu->AppendSeparator();
    fileMenu->Append(wxID_EXIT, "Close\tAlt-X", "Quit this program");

    auto* modelMenu = new wxMenu;
    modelMenu->Append(ID_START_ALGORITHM, "Start Algorithm\tAlt-4", "Start algorithm");

    m_resultsMenu = new wxMenu;
    m_resultsMenu->Append(ID_RESULTS_SPMC, "Results of SPMC\tAlt-5", "Show Results of SPMC");
    m_resultsMenu->Append(ID_RESULTS_SC, "Results of SC\tAlt-6", "Show Results of SC");
    // A new window has no results yet. The call stands after both items are appended, so the menu
    // is complete when the state is shown.
    disableMenuResults();

    auto* helpMenu = new wxMenu;
    helpMenu->Append(ID_INFO, "&Info...\tAlt-7", "Show information");
    helpMenu->AppendSeparator();
    helpMenu->Append(wxID_ABOUT, "&About...\tF1", "Show about dialog");

    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    menuBar->Append(modelMenu, "&Model");
    menuBar->Append(m_resultsMenu, "&Results");
    menuBar->Append(helpMenu, "&Help");
    SetMenuBar(menuBar);
}

void MyFrame::createToolBar() {
    m_Toolbar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTB_HORIZONTAL | wxTB_TEXT, "toolbar");
    const wxBitmap newIcon(new_xpm), saveIcon(save_xpm), openIcon(open_xpm);
    const wxBitmap printIcon(print_xpm), previewIcon(preview_xpm), helpIcon(help_xpm);
    (void)printIcon;  // drawn for the print commands, which have no tool yet
    (void)previewIcon;

    // GTK keeps one button of a radio group on. A hidden first button of the group
    // holds that state while no method is chosen.
    m_noMethodChosen = new wxRadioButton(m_Toolbar, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                         wxRB_GROUP, wxDefaultValidator, "radioButton");
    // The hidden button is a child of the toolbar but is not added to it as a control, so it takes
    // no room there.
    m_noMethodChosen->Hide();
    // With style 0 this button and the next one join the group begun by the hidden button. Turning
    // on one of the three therefore turns off the other two.
    m_RadioButton_SPMC = new wxRadioButton(m_Toolbar, ID_RADIO_SPMC, "Superparamagnetic clustering     ",
                                           wxDefaultPosition, wxDefaultSize, 0,
                                           wxDefaultValidator, "radioButton");
    m_RadioButton_SC = new wxRadioButton(m_Toolbar, ID_RADIO_SC, "Sequential clustering",
                                         wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                         "radioButton");
    deselectMethods();

    // A tool click arrives as a menu event with the tool's id, so the wxID_ entries of the event
    // table serve these tools with the same handlers as the menu items.
    m_Toolbar->AddTool(wxID_NEW, "New", newIcon, "New Experiment");
    m_Toolbar->AddSeparator();
    m_Toolbar->AddTool(wxID_SAVE, "Save", saveIcon, "Save Experiment");
    m_Toolbar->AddSeparator();
    m_Toolbar->AddTool(wxID_OPEN, "Open", openIcon, "Open Experiment");
    m_Toolbar->AddSeparator();
    m_Toolbar->AddTool(wxID_HELP, "Help", helpIcon, "Help");
    m_Toolbar->AddSeparator();
    m_Toolbar->AddSeparator();
    m_Toolbar->AddSeparator();
    m_Toolbar->AddControl(m_RadioButton_SPMC);
    m_Toolbar->AddSeparator();
    m_Toolbar->AddControl(m_RadioButton_SC);
    // Tools added earlier take effect only with Realize, so it follows the last of them.
    m_Toolbar->Realize();
    SetToolBar(m_Toolbar);
}

// Builds the panel from the inside out: first the fields of the three framed groups, then the
// button row, then the sizers that place them. The members filled here are used without null
// checks by methods such as parameterControl and enableOtherParams, so those may run only once
// their controls have been made.
void MyFrame::createControls() {
    mPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    m_params_box = new wxStaticBoxSizer(wxHORIZONTAL, mPanel, "Parameters");
    m_matrix_box = new wxStaticBoxSizer(wxHORIZONTAL, mPanel, "Matrix and Experiment Info");
    m_otherparams_box = new wxStaticBoxSizer(wxHORIZONTAL, mPanel, "Other Parameters");
    m_params_panel = new wxPanel(mPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    m_matrix_panel = new wxPanel(mPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    m_otherparams_panel = new wxPanel(mPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxTAB_TRAVERSAL | wxNO_BORDER, "panel");

    const auto label = [](wxWindow* parent, const wxString& text, const wxSize& size = wxDefaultSize) {
        return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, size, 0, "staticText");
    };
    const auto text = [](wxWindow* parent, int id, const wxString& value) {
        return new wxTextCtrl(parent, id, value, wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "text");
    };
    const auto button = [](wxWindow* parent, int id, const wxString& caption) {
        return new wxButton(parent, id, caption, wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "button");
    };
    // Labels and default texts come from the shared parameter table, indexed by ParamIndex.
    // OnNewExperiment restores the defaults from the same table, so a new window and a new
    // experiment show the same values.
    const auto& table = pxc::parameterTable();
    const auto cell = [](wxGridBagSizer* sizer, wxWindow* control, int row, int col,
                         wxGBSpan span = wxGBSpan(1, 1)) {
        sizer->Add(control, wxGBPosition(row, col), span, wxEXPAND | wxALL, 5);
    };

    // "Parameters": knear and mins.
    m_params_sizer = new wxGridBagSizer(5, 5);
    m_knear_label = label(m_params_panel, table[pxc::P_knear].label);
    m_knear_text = text(m_params_panel, ID_KNEAR_TEXT, table[pxc::P_knear].defaultText);
    m_mins_label = label(m_params_panel, table[pxc::P_mins].label);
    m_mins_text = text(m_params_panel, ID_MINS_TEXT, table[pxc::P_mins].defaultText);
    cell(m_params_sizer, m_knear_label, 0, 0);
    cell(m_params_sizer, m_knear_text, 0, 1);
    cell(m_params_sizer, m_mins_label, 1, 0);
    cell(m_params_sizer, m_mins_text, 1, 1);
    m_params_sizer->AddGrowableCol(1);

    // "Matrix and Experiment Info".
    m_matrix_sizer = new wxGridBagSizer(5, 5);
    m_matrix_label = label(m_matrix_panel, "Input distance matrix:");
    m_matrix_button = button(m_matrix_panel, ID_LOAD_MATRIX, "Load matrix");
    m_matrix_search_label = label(m_matrix_panel, "Matrix-File:");
    m_matrix_dialog = text(m_matrix_panel, ID_MATRIX_DIALOG, " ");
    m_Experiment_label = label(m_matrix_panel, "Experiment-File:");
    auto* pathLabel = new PathLabel(m_matrix_panel, ID_EXPERIMENT_PATH);
    // An experiment the window no longer names has no results to show.
    pathLabel->onCleared = [this] { disableMenuResults(); };
    m_Experiment_path = pathLabel;
    m_Gauge_label = label(m_matrix_panel, "Calculations in progress");
    // The range of 100 is only a start value; startAlgorithm sets it to the number of temperature
    // steps read from the NTsteps field.
    m_Gauge = new RedrawnGauge(m_matrix_panel, ID_GAUGE, 100, wxDefaultPosition, wxSize(50, 20),
                          wxGA_HORIZONTAL, wxDefaultValidator, "gauge");
    m_Gauge->SetValue(0);
    m_Message_ReadMatrix = new StatusLabel(m_matrix_panel, wxSize(70, 40));
    cell(m_matrix_sizer, m_matrix_label, 0, 0);
    cell(m_matrix_sizer, m_matrix_button, 0, 1);
    cell(m_matrix_sizer, m_matrix_search_label, 1, 0);
    cell(m_matrix_sizer, m_matrix_dialog, 1, 1);
    cell(m_matrix_sizer, m_Experiment_label, 2, 0);
    cell(m_matrix_sizer, m_Experiment_path, 2, 1);
    cell(m_matrix_sizer, m_Gauge_label, 4, 0);
    cell(m_matrix_sizer, m_Gauge, 4, 1);
    // Across both columns, so its changing texts find room.
    cell(m_matrix_sizer, m_Message_ReadMatrix, 6, 0, wxGBSpan(1, 2));
    m_matrix_sizer->AddGrowableCol(1);

    // "Other Parameters": the nine parameters after knear and mins, then "Change values".
    m_otherparams_sizer = new wxGridBagSizer(5, 5);
    // Ties a parameter to its control id and to the addresses of the two members that will point
    // to its label and field, so one loop can create all the rows and fill the members.
    struct Other {
        pxc::ParamIndex param;
        int id;
        wxStaticText** labelMember;
        wxTextCtrl** textMember;
    };
    // The order of the entries is the order of the rows on screen: stabmin stands in row 0 and
    // toleranz in row 8.
    const Other others[] = {
        {pxc::P_stabmin, ID_STABMIN_TEXT, &m_stabmin_label, &m_stabmin_text},
        {pxc::P_Q, ID_Q_TEXT, &m_Q_label, &m_Q_text},
        {pxc::P_MCS, ID_MCS_TEXT, &m_MCS_label, &m_MCS_text},
        {pxc::P_schwelle, ID_SCHWELLE_TEXT, &m_schwelle_label, &m_schwelle_text},
        {pxc::P_Tmin, ID_TMIN_TEXT, &m_Tmin_label, &m_Tmin_text},
        {pxc::P_Tmax, ID_TMAX_TEXT, &m_Tmax_label, &m_Tmax_text},
        {pxc::P_NTsteps, ID_NTSTEPS_TEXT, &m_NTsteps_label, &m_NTsteps_text},
        {pxc::P_deltaTmin, ID_DELTATMIN_TEXT, &m_deltaTmin_label, &m_deltaTmin_text},
        {pxc::P_toleranz, ID_TOLERANZ_TEXT, &m_toleranz_label, &m_toleranz_text},
    };
    int row = 0;
    for (const Other& o : others) {
        *o.labelMember = label(m_otherparams_panel, table[o.param].label);
        *o.textMember = text(m_otherparams_panel, o.id, table[o.param].defaultText);
        cell(m_otherparams_sizer, *o.labelMember, row, 0);
        cell(m_otherparams_sizer, *o.textMember, row, 1);
        ++row;
    }
    m_changeValue_box = new wxCheckBox(m_otherparams_panel, ID_CHANGE_VALUES, "Change values",
                                       wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                       "check");
    // After nine parameters row is 9, so the box stands directly below the last of them, across
    // both columns.
    cell(m_otherparams_sizer, m_changeValue_box, row, 0, wxGBSpan(1, 2));
    m_otherparams_sizer->AddGrowableCol(1);

    // The button row and the bottom label row.
    m_save_button = button(mPanel, ID_SAVE_BUTTON, "Save");
    m_start_button = button(mPanel, ID_START_BUTTON, "Start");
    m_results_button = button(mPanel, ID_RESULTS_BUTTON, "Results");
    m_close_button = button(mPanel, ID_CLOSE_BUTTON, "Close");
    m_buttons_sizer = new wxBoxSizer(wxHORIZONTAL);
    m_buttons_sizer->Add(m_save_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_buttons_sizer->Add(10, 10);
    m_buttons_sizer->Add(m_start_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_buttons_sizer->Add(10, 10);
    m_buttons_sizer->Add(m_results_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_buttons_sizer->Add(10, 10);
    m_buttons_sizer->Add(m_close_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_frame_label = label(mPanel, "");
    m_label_sizer = new wxBoxSizer(wxHORIZONTAL);
    m_label_sizer->Add(m_frame_label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Each framed group holds its inner panel, which fills it.
    m_params_panel->SetSizer(m_params_sizer);
    m_matrix_panel->SetSizer(m_matrix_sizer);
    m_otherparams_panel->SetSizer(m_otherparams_sizer);
    m_params_box->Add(m_params_panel, 1);
    m_matrix_box->Add(m_matrix_panel, 1);
    m_otherparams_box->Add(m_otherparams_panel, 1);

    // The left column holds the parameters above the matrix group, and the other parameters fill
    // the right column beside both, hence their span of two rows. The buttons and the label lie
    // below, across both columns. Only the two upper rows grow with the window.
    m_topsizer = new wxGridBagSizer(5, 5);
    m_topsizer->Add(m_params_box, wxGBPosition(0, 0), wxGBSpan(1, 1), wxEXPAND);
    m_topsizer->Add(m_otherparams_box, wxGBPosition(0, 1), wxGBSpan(2, 1), wxEXPAND);
    m_topsizer->Add(m_matrix_box, wxGBPosition(1, 0), wxGBSpan(1, 1), wxEXPAND);
    m_topsizer->Add(m_buttons_sizer, wxGBPosition(2, 0), wxGBSpan(1, 2), wxALIGN_RIGHT | wxALIGN_BOTTOM);
    m_topsizer->Add(m_label_sizer, wxGBPosition(3, 0), wxGBSpan(1, 2), wxALIGN_RIGHT | wxALIGN_BOTTOM);
    m_topsizer->AddGrowableCol(0);
    m_topsizer->AddGrowableCol(1);
    m_topsizer->AddGrowableRow(0);
    m_topsizer->AddGrowableRow(1);
    mPanel->SetSizer(m_topsizer);

    m_panelsizer = new wxGridBagSizer(0, 0);
    m_panelsizer->Add(mPanel, wxGBPosition(0, 0), wxGBSpan(1, 1), wxEXPAND);
    m_panelsizer->AddGrowableCol(0);
    m_panelsizer->AddGrowableRow(0);
    SetSizer(m_panelsizer);
    // Fits the frame to its contents and makes that size its minimum, so the user cannot shrink
    // the window until fields are cut off.
    m_panelsizer->SetSizeHints(this);

    // Must follow the creation of m_changeValue_box, whose tick it sets.
    enableOtherParams(false);
}

// ---------------------------------------------------------------------------------
// Main window: state helpers

void MyFrame::disableMenuResults() {
    // The change goes into the state first and is then shown. Reversing the two would leave the
    // window displaying the old state.
    m_state.resultsWithdrawn();
    showState();
}

void MyFrame::enableOtherParams(bool enable) {
    // The other parameters follow the box (see showState).
    m_changeValue_box->SetValue(enable);
    // Setting the box by program sends no checkbox event, so OnCheckboxOK can call this method
    // with the box's own value without starting a loop.
    showState();
}

void MyFrame::OnCheckboxOK(wxCommandEvent&) { enableOtherParams(m_changeValue_box->GetValue()); }

// The array must list the controls in the order of ParamIndex, because the index picks the entry
// directly. A parameter added to the enumeration needs its control at the same place here, or
// texts would be read from and written to the wrong field. P_Count itself is not a valid argument.
wxTextCtrl* MyFrame::parameterControl(pxc::ParamIndex p) const {
    wxTextCtrl* const controls[pxc::P_Count] = {
        m_knear_text, m_mins_text, m_stabmin_text, m_Q_text,       m_MCS_text,     m_schwelle_text,
        m_Tmin_text,  m_Tmax_text, m_NTsteps_text, m_deltaTmin_text, m_toleranz_text,
    };
    return controls[p];
}

pxc::ParameterTexts MyFrame::parameterTexts() const {
    pxc::ParameterTexts texts;
    for (int p = 0; p < pxc::P_Count; ++p)
        texts[p] = parameterControl(static_cast<pxc::ParamIndex>(p))->GetValue().utf8_string();
    return texts;
}

// The field can only show a decoded form of the path, which need not encode back to the same
// bytes. While the text is still the one shown for the opened path, the original bytes are
// returned; once the user changes it, the text itself counts, as UTF-8.
std::string MyFrame::matrixPathText() const {
    const wxString shown = m_matrix_dialog->GetValue();
    // A path read from a file in an 8-bit encoding goes on as its bytes.
    if (!m_openedMatrixPath.empty() && shown == fromFileText(m_openedMatrixPath)) return m_openedMatrixPath;
    return shown.utf8_string();
}

std::string MyFrame::experimentPathText() const { return m_Experiment_path->GetLabel().utf8_string(); }

// Turning on the hidden button of the group is what turns both visible ones off.
void MyFrame::deselectMethods() { m_noMethodChosen->SetValue(true); }

pxc::Method MyFrame::chosenMethod() const {
    // The sequential button is asked second and wins, as in the save dialog's name.
    pxc::Method method = pxc::Method::None;
    if (m_RadioButton_SPMC->GetValue()) method = pxc::Method::Superparamagnetic;
    if (m_RadioButton_SC->GetValue()) method = pxc::Method::Sequential;
    return method;
}

// ---------------------------------------------------------------------------------
// Parameter checks

wxString MyFrame::CheckTextCtrlIsEmpty() {
    // An empty result means that no field is missing. OnSaveExperiment relies on this when it
    // decides whether to go on, and the number check below follows the same rule.
    return FromUtf8(pxc::emptyFieldReport(parameterTexts(), m_state.flags().m_Flag_LoadMatrix));
}

wxString MyFrame::CheckTextCtrlIsNumber() {
    return FromUtf8(pxc::runParameterReport(parameterTexts(), chosenMethod()));
}

// Returns 0 for no edit, 1 for an edited parameter and 2 for an edited matrix path. The matrix is
// tested last and wins: with both knear and the path edited the result is 2. Texts set through
// SetTextByProgram do not count as edits.
int MyFrame::CheckTextCtrlIsModified() {
    int text_modified = 0;
    for (int p = 0; p < pxc::P_Count; ++p)
        if (parameterControl(static_cast<pxc::ParamIndex>(p))->IsModified()) text_modified = 1;
    if (m_matrix_dialog->IsModified()) text_modified = 2;
    return text_modified;
}

// ---------------------------------------------------------------------------------
// Matrix

void MyFrame::OnClickLoad(wxCommandEvent&) {
    // Despite its name this keeps only the ending of the last chosen file, for the next dialog's
    // default extension. After "data/dist.txt" it holds "txt". Being static, it lasts until the
    // program ends.
    static wxString s_matrixPath;
    m_state.matrixDialogOpened();
    const wxString wildcard = wxString::Format(kOpenWildcardFormat, "*.*", "*.*");
    // No preview pane: it reads the highlighted file as an image, and a FIFO or device
    // there would hang the window before the file is even chosen.
    const wxString path = wxFileSelector("Select a file", "", "", s_matrixPath, wildcard,
                                         wxFD_OPEN | wxFD_CHANGE_DIR, this);
    // The field is emptied before the answer is looked at, so a cancelled dialog also leaves it
    // blank.
    m_matrix_dialog->Clear();
    if (path.empty()) return;
    s_matrixPath = ExtensionOf(path);
    TakeMatrixPath(path);
}

void MyFrame::TakeMatrixPath(const wxString& path) {
    m_state.matrixChosen();
    // WriteText inserts at the cursor, so the old path has to go first or the two would be joined.
    m_matrix_dialog->Clear();
    // Inserted as an edit, so the modification check sees a newly loaded matrix.
    m_matrix_dialog->WriteText(path);
    m_matrix_dialog->MarkDirty();
}

// ---------------------------------------------------------------------------------
// Experiment commands

void MyFrame::OnNewExperiment(wxCommandEvent&) {
    // Puts the window back to its defaults. Texts are set by program, so the fresh fields carry no
    // edit marks and a later modification check does not take the defaults for changes by the
    // user.
    disableMenuResults();
    deselectMethods();
    for (int p = 0; p < pxc::P_Count; ++p)
        SetTextByProgram(parameterControl(static_cast<pxc::ParamIndex>(p)), pxc::parameterTable()[p].defaultText);
    SetTextByProgram(m_matrix_dialog, "");
    m_Experiment_path->SetLabel("");
    m_Gauge->SetValue(0);
    enableOtherParams(false);
    m_state.experimentCleared();
    m_Message_ReadMatrix->SetLabel(wxString(' ', 65));
}

void MyFrame::OnSaveExperiment(wxCommandEvent&) {
    // The state learns whether a matrix path is present before the checks begin, because
    // CheckTextCtrlIsEmpty reads m_Flag_LoadMatrix from it.
    m_state.saveBegun(!m_matrix_dialog->GetValue().empty());
    const wxString emptyReport = CheckTextCtrlIsEmpty();
    if (!emptyReport.empty()) ShowMessage(emptyReport);
    const wxString numberReport = CheckTextCtrlIsNumber();
    if (!numberReport.empty()) ShowMessage(numberReport);
    // All three checks run even when an earlier one fails, so the user sees every kind of problem
    // in one attempt. The save goes on only if all three reports are empty.
    wxString methodReport;
    if (chosenMethod() == pxc::Method::None) {
        methodReport = "Please choose one clustering method";
        ShowMessage(methodReport);
    }
    // Cleared before anything is written. If the save stops at a check, at the matrix or in the
    // dialog, the label stays empty and startAlgorithm finds no experiment to run.
    m_Experiment_path->SetLabel("");
    m_Gauge->SetValue(0);

    if (emptyReport.empty() && numberReport.empty() && methodReport.empty()) {
        matrixStep();
        // A reference into the state, so it shows the values as matrixStep left them. Without
        // m_MatrixOK no save dialog appears.
        const MainWindowFlags& flags = m_state.flags();
        if (flags.m_MatrixOK) {
            // The comparison only warns and does not stop the save. With mins at 10, a checked
            // matrix of 8 rows brings the message and one of 10 rows does not.
            long mins = 0;
            pxc::parseInteger(parameterTexts()[pxc::P_mins], mins);
            if (flags.m_MatrixChecked && flags.m_NumberOfRows < mins)
                ShowMessage("Attention: Matrix dimension is smaller than minimal cluster detection size");
            saveExperimentFile();
            showMatrixWarning();
        }
    }
    // Reached on every path, so the other parameters are locked again after a failed or cancelled
    // save as well.
    enableOtherParams(false);
    m_state.saveEnded();
}

// Asks for the file and writes the experiment. A cancelled dialog, a refused target and a failed
// write end alike, with an empty label and experimentNotSaved. Only a completed write sets the
// label and replaces the copy that later edits are compared with.
void MyFrame::saveExperimentFile() {
    wxString defaultName;
    if (m_RadioButton_SPMC->GetValue()) defaultName = "spmc_experiment.txt";
    if (m_RadioButton_SC->GetValue()) defaultName = "sc_experiment.txt";
    wxFileDialog dialog(this, "Save file dialog", "", defaultName, "Text files (*.txt)|*.txt",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    dialog.SetFilterIndex(0);
    m_state.saveDialogOpened();
    if (dialog.ShowModal() != wxID_OK) {
        m_Experiment_path->SetLabel("");
        m_state.experimentNotSaved();
        return;
    }
    const wxString path = dialog.GetPath();
    pxc::ExperimentInput input;
    input.params = parameterTexts();
    input.matrixPath = matrixPathText();
    input.method = chosenMethod();
    // The dialog asked before replacing a file; the matrix is never replaced.
    const std::string path8 = path.utf8_string();
    // The matrix path is resolved against the chosen experiment path before the comparison, so a
    // relative path is also recognised as the matrix. The true flag goes with the dialog's own
    // question about replacing a file.
    std::string error = pxc::outputTargetProblem(
        {path8, pxc::OutputKind::Experiment, true,
         {{pxc::resolveMatrixPath(input.matrixPath, path8), "the matrix"}}, "choose another file"});
    // The write is tried only if the target check left error empty, and it fills the same string
    // when it fails. Either way error holds the text to show.
    if (!error.empty() || !pxc::writeExperimentFile(path8, input, error)) {
        // Nothing was written, so there is no experiment to run.
        ShowMessage(FromUtf8(error));
        m_Experiment_path->SetLabel("");
        m_state.experimentNotSaved();
        return;
    }
    m_Experiment_path->SetLabel(path);
    m_state.experimentSaved();
    // Label, m_savedPath and m_savedInput belong together: CheckEditedSinceSave uses the copy only
    // while the label still equals m_savedPath.
    m_savedInput = input;
    m_savedPath = path;
}

void MyFrame::OnOpenExperiment(wxCommandEvent&) {
    // Kept apart from the ending remembered by OnClickLoad, so each dialog offers the kind of file
    // last chosen in it.
    static wxString s_extDef;
    const wxString wildcard = wxString::Format(kOpenWildcardFormat, "*.*", "*.*");
    // No preview pane (see OnClickLoad).
    const wxString path = wxFileSelector("Select a file", "", "", s_extDef, wildcard,
                                         wxFD_OPEN | wxFD_CHANGE_DIR, this);
    if (path.empty()) return;
    s_extDef = ExtensionOf(path);
    openExperiment(path);
}

void MyFrame::openExperiment(const wxString& path) {
    pxc::ExperimentInput input;
    std::vector<std::string> lines;
    // Filled by whichever of the two tests fails. The structure test runs only after a successful
    // read, and its result is assigned to error within the condition, so an empty string there
    // means the file is accepted.
    std::string error;
    // Unreadable, too short or not an experiment: the window keeps what it shows.
    if (!pxc::readExperimentFile(path.utf8_string(), input, &lines, error) ||
        !(error = pxc::experimentStructureFault(path.utf8_string(), lines)).empty()) {
        ShowMessage(fromFileText(error));
        return;
    }
    // The values count as unedited because they are set by program. A Start directly after opening
    // therefore sees no change in them until the user types.
    for (int p = 0; p < pxc::P_Count; ++p)
        SetTextByProgram(parameterControl(static_cast<pxc::ParamIndex>(p)), FromUtf8(input.params[p]));
    setMatrixPathFromFile(input.matrixPath);
    m_Experiment_path->SetLabel(path);
    if (input.method == pxc::Method::Superparamagnetic) m_RadioButton_SPMC->SetValue(true);
    if (input.method == pxc::Method::Sequential) m_RadioButton_SC->SetValue(true);
    enableOtherParams(false);
    // Uses the lines already read above, so the results offered belong to the same reading of the
    // file as the parameters shown.
    showStoredResults(pxc::resultsState(lines, input.method), input.method);
}

void MyFrame::OnPrintExperiment(wxCommandEvent&) {}

void MyFrame::OnPrintPreview(wxCommandEvent&) {}

// ---------------------------------------------------------------------------------
// Run and results

void MyFrame::OnStartAlgorithm(wxCommandEvent&) {
    // A run changes the flags only once it has returned, so an exception in it leaves
    // them as they were before the run.
    try {
        // The handler below covers the checks and the launch only. An exception on the worker
        // thread cannot cross over to this one.
        startAlgorithm();
    } catch (...) {
        wxLogWarning("Error");
    }
}

// Works through a chain of conditions and returns at the first that rules out a run; only the last
// line starts one. The flags reference stays bound to the state, so conditions after
// modificationChecked see what that call changed.
void MyFrame::startAlgorithm() {
    // Without a matrix found valid by a Save nothing can run. The request to save is
    // shown also when an opened experiment's label is cleared, so Start never ends
    // without a word.
    const MainWindowFlags& flags = m_state.flags();
    if (!flags.m_MatrixOK) {
        ShowMessage("Please save the experiment and press 'start' again");
        m_Experiment_path->SetLabel("");
        return;
    }
    m_Gauge->SetValue(0);
    const wxString emptyReport = CheckTextCtrlIsEmpty();
    if (!emptyReport.empty()) ShowMessage(emptyReport);

    const pxc::ClusteringParams params = pxc::toClusteringParams(parameterTexts());
    // Both paths are copied before the label may be cleared below, so experiment_buffer keeps the
    // path shown on entry.
    const std::string matrix_buffer = matrixPathText();
    const std::string experiment_buffer = experimentPathText();
    // A gauge range cannot be negative, so an NTsteps of -5 gives 0.
    m_Gauge->SetRange(std::max(params.NTsteps, 0));

    // Two ways to find edits: without a Save the edit marks of the fields decide, after one the
    // fields are compared with the saved input. Both use the codes 0, 1 and 2, so
    // modificationChecked can treat them alike.
    if (m_state.modificationChecked(!flags.m_Flag_SaveExperiment ? CheckTextCtrlIsModified()
                                                                  : CheckEditedSinceSave())) {
        disableMenuResults();
        m_Experiment_path->SetLabel("");
        m_Gauge->SetValue(0);
        ShowMessage("One or several parameters have been modified.");
    }
    // The stored results are already complete, so the gauge is filled and no second run begins.
    if (flags.m_Flag_CompleteCalculations) {
        m_Gauge->SetValue(ClampToGauge(params.NTsteps, m_Gauge->GetRange()));
        ShowMessage("Calculations have been completed");
        return;
    }
    if (!flags.m_Flag_LoadMatrix) return;
    // After New or a Save that stopped short the label is empty: nothing saved to run.
    if (!flags.m_Flag_SaveExperiment || experiment_buffer.empty()) {
        ShowMessage("Please save the experiment and press 'start' again");
        return;
    }
    if (!matrixUnchangedSinceSave(matrix_buffer)) return;

    // The two buttons form one group, so at most one method runs.
    const bool spmc = m_RadioButton_SPMC->GetValue();
    // With neither method chosen nothing starts. Past this line a false spmc can only mean the
    // sequential method, which is why !spmc is enough to tell the run which one to use.
    if (!spmc && !m_RadioButton_SC->GetValue()) return;
    // The notice begins at 1001 rows; a matrix of exactly 1000 gets none.
    if (flags.m_NumberOfRows > 1000) ShowMessage("The calculation can take several minutes. \n Press OK");
    // The run goes on on a worker thread; its end sets the flags and result items.
    m_run->start(RunRequest{params, matrix_buffer, experiment_buffer, !spmc});
}

// Compares contents instead of edit marks, so a value changed from 11 to 12 and back to 11 counts
// as unedited. The matrix is tested first, so 2 wins over 1, as in CheckTextCtrlIsModified.
int MyFrame::CheckEditedSinceSave() const {
    // Only the file Save wrote is compared; another experiment opened since is not.
    if (m_Experiment_path->GetLabel() != m_savedPath) return 0;
    if (matrixPathText() != m_savedInput.matrixPath) return 2;
    if (parameterTexts() != m_savedInput.params || chosenMethod() != m_savedInput.method) return 1;
    return 0;
}

void MyFrame::OnShowDiagr1(wxCommandEvent&) { showResultsOfExperiment(); }

void MyFrame::OnShowDiagr2(wxCommandEvent&) { showResultsOfExperiment(); }

void MyFrame::OnClickResults(wxCommandEvent&) {
    // A run of another process may have completed the file since it was opened.
    if (m_state.results() == pxc::Method::None && !lookAgainForResults()) return;
    // Reached when results were already known or the second look found them; otherwise the click
    // ends above.
    showResultsOfExperiment();
}

void MyFrame::ShowDiagram1() { ShowSuperparamagneticResults(this, experimentPathText()); }

void MyFrame::ShowDiagram2() { ShowSequentialResults(this, experimentPathText()); }

void MyFrame::OnGenerateMatrix(wxCommandEvent&) {
    const pxc::TestMatrixOutcome outcome = pxc::generateTestMatrix({});
    // A failure goes to the error stream only; no message box appears.
    if (!outcome.ok) std::cerr << "Test matrix not written: " << outcome.error << std::endl;
}

// ---------------------------------------------------------------------------------
// Quit, about, help

void MyFrame::OnQuit(wxCommandEvent&) { Close(true); }

void MyFrame::OnAbout(wxCommandEvent&) {
    ShowMessage(
        "This is a PXC-Clustering Application.\n"
        "Superparamagnetic and sequential clustering of distance matrices, version " PXC_VERSION
        ".");
}

wxString HelpDocumentPath(const wxString& executablePath, wxChar separator) {
    // "help.pdf" in the folder of the executable, with "/" between the components.
    const wxString helpFile = executablePath.BeforeLast(separator) + separator + "help.pdf";
    // The '\0' turns off the escape character of wxSplit and wxJoin. Their default is the
    // backslash, which would clash with a backslash used as the separator.
    return wxJoin(wxSplit(helpFile, separator, '\0'), '/', '\0');
}

void MyFrame::OnInfo(wxCommandEvent&) {
    const wxChar separator = wxFileName::GetPathSeparator();
    const wxString help_path = wxStandardPaths::Get().GetExecutablePath();
    // wxFileExists is passed in as the test for candidates, so the search itself does not depend
    // on the disk.
    const wxString document = FindHelpDocument(help_path, separator, wxFileExists);
    ShowMessage("Further information and a tutorial can be found in the file 'help.pdf'");
    // Opened only after the message has been closed, because ShowMessage waits for the user.
    OpenDocument(document.utf8_string());
}
