#include "gui/KelvoDiagram1.h"

#include <algorithm>
#include <iostream>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "gui/DiagramCountLayer.h"
#include "gui/DiagramSuggestion.h"
#include "gui/FileText.h"
#include "gui/LabelsExport.h"
#include "gui/KelvoDataSet.h"
#include "gui/MapOfPoints.h"
#include "gui/PlotAxes.h"
#include "gui/OpenDocument.h"
#include "gui/ResultWindowPlace.h"
#include "gui/WindowPrinting.h"
#include "plot/mathplot.h"
#include "actions/EvaluateTemperature.h"

namespace {

const wxString kChooseTemperature = "Temperature";  // the combo box's text before a choice
constexpr int kPanelMargin = 30;

// Where an axis lies for each step of its alignment command, and the two plot margins
// that make room for it: for x the top and bottom margins, for y the left and right.
// Above the x axis's top margin the plot keeps a title row for the name of the y axis
// and the suggestion's label.
struct AxisAlignment {
    int flags;
    int marginBefore;  // top (x axis) or left (y axis)
    int marginAfter;   // bottom (x axis) or right (y axis)
    // x axis on the window's top border: its labels hang below it, so the title row
    // comes after its margin rather than at the window's top.
    bool titleRowAfterMargin = false;
};
constexpr int kAlignmentSteps = 5;
constexpr AxisAlignment kXAxisAlignment[kAlignmentSteps] = {
    {mpALIGN_BORDER_BOTTOM, 0, 0}, {mpALIGN_BOTTOM, 0, 50}, {mpALIGN_CENTER, 0, 0},
    {mpALIGN_TOP, 50, 0},          {mpALIGN_BORDER_TOP, 30, 0, true},
};
constexpr AxisAlignment kYAxisAlignment[kAlignmentSteps] = {
    {mpALIGN_BORDER_LEFT, 0, 0}, {mpALIGN_LEFT, 70, 0},        {mpALIGN_CENTER, 0, 0},
    {mpALIGN_RIGHT, 0, 70},      {mpALIGN_BORDER_RIGHT, 0, 0},
};

// The top margin of an alignment of the x axis, with the title row in it.
void setTopMargin(mpWindow* plot, const AxisAlignment& xAxis, int titleRoom) {
    plot->SetMarginTop(xAxis.marginBefore + titleRoom);
    plot->SetTitleRow(xAxis.titleRowAfterMargin ? xAxis.marginBefore : 0);
}

void showMessage(const wxString& text) {
    wxMessageBox(text, "Message", wxOK | wxCENTRE, nullptr);
}

}  // namespace

wxBEGIN_EVENT_TABLE(KelvoDia1Frame, wxFrame)
    EVT_MENU(KelvoDia1Frame::ID_PRINT_PREVIEW, KelvoDia1Frame::OnPrintPreview)
    EVT_MENU(KelvoDia1Frame::ID_PRINT, KelvoDia1Frame::OnPrint)
    EVT_MENU(KelvoDia1Frame::ID_SAVE_SCREENSHOT, KelvoDia1Frame::OnSaveScreenshot)
    EVT_MENU(KelvoDia1Frame::ID_ABOUT, KelvoDia1Frame::OnAbout)
    EVT_MENU(KelvoDia1Frame::ID_QUIT, KelvoDia1Frame::OnQuit)
    EVT_MENU(mpID_FIT, KelvoDia1Frame::OnFit)
    EVT_MENU(mpID_ZOOM_IN, KelvoDia1Frame::OnZoomIn)
    EVT_MENU(mpID_ZOOM_OUT, KelvoDia1Frame::OnZoomOut)
    EVT_MENU(KelvoDia1Frame::ID_ALIGN_X_AXIS, KelvoDia1Frame::OnAlignXAxis)
    EVT_MENU(KelvoDia1Frame::ID_ALIGN_Y_AXIS, KelvoDia1Frame::OnAlignYAxis)
    EVT_MENU(KelvoDia1Frame::ID_TOGGLE_GRID, KelvoDia1Frame::OnToggleGrid)
    EVT_MENU(KelvoDia1Frame::ID_TOGGLE_SCROLLBARS, KelvoDia1Frame::OnToggleScrollbars)
    EVT_MENU(KelvoDia1Frame::ID_TOGGLE_INFO, KelvoDia1Frame::OnToggleInfoLayer)
    EVT_COMBOBOX(KelvoDia1Frame::ID_COMBO_RESULTS, KelvoDia1Frame::OnComboResultsUpdate)
    EVT_BUTTON(KelvoDia1Frame::ID_BUTTON_EVALUATE, KelvoDia1Frame::OnButtonEvaluate)
wxEND_EVENT_TABLE()

KelvoDia1Frame::KelvoDia1Frame(wxFrame* /*parent*/, const std::string& resultpath)
    : wxFrame(nullptr, wxID_ANY, "Clustering diagram", wxDefaultPosition, wxSize(500, 500),
              wxDEFAULT_FRAME_STYLE, "frame"),
      m_pathExperiment(resultpath) {
    BuildMenus();
    BuildPlot();
    BuildPrinting();
    BuildPanel();

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_plot, 3, wxEXPAND);
    sizer->Add(m_resultsPanel, 1, wxEXPAND);
    SetAutoLayout(true);
    SetSizer(sizer);
    sizer->SetSizeHints(this);

    axesPos[0] = axesPos[1] = 0;
    ticks = true;
    m_plot->EnableDoubleBuffer(true);
    m_plot->SetMPScrollbars(false);
    m_plot->Fit();
    m_flag_fileEvaluate_first_created = true;
    m_suggestionViews = std::make_unique<DiagramSuggestion>(*this);
    m_suggestionViews->Preselect();
    // After the window's own layers and the suggestion's, which keep their places.
    auto* counts = new DiagramCountLayer(m_dataSet->data(), m_dataSet);
    m_plot->AddLayer(counts);
    // A count with no free place beside its dot is still named under the mouse.
    nfo->SetPointNote([counts](mpWindow& w, const wxPoint& pixel) { return counts->CountAt(w, pixel); });
    ConnectMapOfPoints(*this);
    ShowExperimentName(this, m_pathExperiment);

    // Records that cannot be read leave an empty diagram; say why.
    const pxc::ClusterSizeData& data = m_dataSet->data();
    if (!data.problem().empty())
        showMessage("The results of the experiment could not be read completely:\n" +
                    fromFileText(data.problem()));
}

KelvoDia1Frame::~KelvoDia1Frame() = default;

void KelvoDia1Frame::BuildMenus() {
    auto* fileMenu = new wxMenu;
    fileMenu->Append(ID_PRINT_PREVIEW, "Print Pre&view...");
    fileMenu->Append(ID_PRINT, "&Print...");
    fileMenu->Append(ID_SAVE_SCREENSHOT, "Save screenshot");
    fileMenu->AppendSeparator();
    fileMenu->Append(ID_ABOUT, "&About...");
    fileMenu->Append(ID_QUIT, "E&xit\tAlt-X");
    // After the window's own entries, which keep their places.
    AddExportLabelsItem(this, fileMenu, ID_EXPORT_LABELS_DIAGRAM, [this](pxc::LabelsRequest& request) {
        request.experimentPath = m_pathExperiment;
        // While the stable clusters are shown, they are what is exported.
        if (m_suggestionViews && m_suggestionViews->ShowsStable()) {
            request.stable = true;
            return true;
        }
        const int chosen = mCombo_Results->GetSelection();
        if (mCombo_Results->GetValue() == kChooseTemperature || chosen == wxNOT_FOUND) {
            showMessage("Please choose some temperature");
            return false;
        }
        request.temperatureText = mCombo_Results->GetString(chosen).utf8_string();
        return true;
    });

    auto* viewMenu = new wxMenu;
    viewMenu->Append(mpID_FIT, "&Fit bounding box", "Set plot view to show all items");
    viewMenu->Append(mpID_ZOOM_IN, "Zoom in", "Zoom in plot view.");
    viewMenu->Append(mpID_ZOOM_OUT, "Zoom out", "Zoom out plot view.");
    viewMenu->AppendSeparator();
    viewMenu->Append(ID_ALIGN_X_AXIS, "Switch &X axis align");
    viewMenu->Append(ID_ALIGN_Y_AXIS, "Switch &Y axis align");
    viewMenu->Append(ID_TOGGLE_GRID, "Toggle grid/ticks");
    viewMenu->AppendCheckItem(ID_TOGGLE_SCROLLBARS, "Show Scroll Bars");
    viewMenu->AppendCheckItem(ID_TOGGLE_INFO, "Show overlay info box");

    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    menuBar->Append(viewMenu, "&View");
    SetMenuBar(menuBar);
    CreateStatusBar(1);
}

void KelvoDia1Frame::BuildPlot() {
    m_plot = new mpWindow(this, wxID_ANY, wxPoint(0, 0), wxSize(100, 100), wxSUNKEN_BORDER);

    const PlotAxes axes = addPlotAxes(m_plot, {"T", "Cluster size", 11});
    m_scaleX = axes.x;
    m_scaleY = axes.y;
    // The name of the y axis ("Cluster size") and the suggestion's label sit on a
    // title row above the plot area: the label of the top tick keeps its place.
    wxClientDC dc(m_plot);
    m_titleRoom = m_scaleY->NameRoom(dc);
    m_plot->SetMargins(0, 0, 50, 100);
    setTopMargin(m_plot, kXAxisAlignment[1], m_titleRoom);  // the x axis at the start: the area's bottom

    // The window's own data set: the list and the evaluation read only this one.
    m_dataSet = new KelvoDataSet(m_pathExperiment);
    m_plot->AddLayer(m_dataSet);

    nfo = new mpInfoCoords(wxRect(80, 20, 10, 10), wxBrush(wxColour(200, 200, 200), wxBRUSHSTYLE_SOLID));
    m_plot->AddLayer(nfo);
    nfo->SetVisible(false);
    m_dataSet->SetPen(wxPen(wxColour(255, 0, 0), 8, wxPENSTYLE_SOLID));
    m_dataSet->SetContinuity(false);
    // The diagram's largest cluster, T = 0 and the highest temperature lie on the
    // bounding box: their dots are drawn whole only with room around it.
    m_plot->SetFitRoomForMarks(true);
}

void KelvoDia1Frame::BuildPanel() {
    m_resultsPanel = new wxPanel(this, wxID_ANY, wxPoint(50, 10), wxSize(200, 100),
                                 wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    // The title alone is large and bold: the panel's font changes after it.
    const wxFont titleFont(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    m_resultsPanel->SetFont(titleFont);
    m_Diagram_titel = new wxStaticText(m_resultsPanel, wxID_ANY, "Clustering Diagram", wxPoint(30, 10),
                                       wxDefaultSize, 0, "staticText");
    m_resultsPanel->SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    // The toolkit measures the label before its large font takes effect: size it from
    // the text in that font, or the title is cut off.
    m_Diagram_titel->SetFont(titleFont);
    m_Diagram_titel->SetSize(m_Diagram_titel->GetTextExtent(m_Diagram_titel->GetLabel()));

    const pxc::ClusterSizeData& data = m_dataSet->data();
    m_Tmax_value = new wxStaticText(m_resultsPanel, wxID_ANY, wxEmptyString, wxPoint(30, 50),
                                    wxDefaultSize, 0, "staticText");
    m_Tmax_value->SetLabel("T max = " + fromFileText(data.highestTemperature()));

    m_Combo_Results_label =
        new wxStaticText(m_resultsPanel, wxID_ANY, "Please choose a temperature value", wxPoint(30, 160),
                         wxDefaultSize, 0, "staticText");
    wxArrayString temperatures;
    for (const std::string& text : data.temperatures()) temperatures.Add(fromFileText(text));
    mCombo_Results = new wxComboBox(m_resultsPanel, ID_COMBO_RESULTS, kChooseTemperature, wxPoint(30, 180),
                                    wxDefaultSize, temperatures, wxCB_DROPDOWN, wxDefaultValidator,
                                    "comboBox");
    // The toolkit sizes the box for a few characters: once it knows the box's real
    // padding (after the window is shown), it is made as wide as its longest entry or
    // its first text, so no temperature is cut off.
    CallAfter([this] { WidenTemperatureBox(); });
    mListBox_Results = new wxListBox(m_resultsPanel, ID_LISTBOX_RESULTS, wxPoint(30, 250), wxSize(230, 250),
                                     wxArrayString(), wxLB_SINGLE, wxDefaultValidator, "listBox");
    mBut_Evaluate = new wxButton(m_resultsPanel, ID_BUTTON_EVALUATE, "Evaluate", wxPoint(30, 550),
                                 wxDefaultSize, 0, wxDefaultValidator, "button");
    // A wider or taller panel gives the list more room: its lines are broken anew.
    m_resultsPanel->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        const wxSize before = mListBox_Results->GetSize();
        FitResultsList();
        if (mListBox_Results->GetSize().x != before.x && mListBox_Results->GetCount() > 0) {
            wxCommandEvent again(wxEVT_COMBOBOX, ID_COMBO_RESULTS);
            OnComboResultsUpdate(again);
        }
        event.Skip();
    });

    // The panel's initial size would also be its minimum, and the frame is fitted to
    // the minimum: make room for every control, down to the button, with the
    // controls' left offset as margin.
    wxRect used(wxPoint(0, 0), m_resultsPanel->GetMinSize());
    for (const wxWindow* child : m_resultsPanel->GetChildren()) used.Union(child->GetRect());
    m_resultsPanel->SetMinSize(wxSize(used.GetRight() + 1 + kPanelMargin, used.GetBottom() + 1 + kPanelMargin));
}

void KelvoDia1Frame::WidenTemperatureBox() {
    int widest = mCombo_Results->GetTextExtent(kChooseTemperature).x;
    for (unsigned int i = 0; i < mCombo_Results->GetCount(); ++i)
        widest = std::max(widest, mCombo_Results->GetTextExtent(mCombo_Results->GetString(i)).x);
    const wxSize needed = mCombo_Results->GetSizeFromTextSize(widest);
    if (needed.x <= mCombo_Results->GetSize().x) return;
    mCombo_Results->SetMinSize(wxSize(needed.x, -1));
    mCombo_Results->SetSize(wxSize(needed.x, -1));
}

// ---------------------------------------------------------------------------
// Simple commands

void KelvoDia1Frame::OnQuit(wxCommandEvent&) { Close(true); }

void KelvoDia1Frame::OnFit(wxCommandEvent&) { m_plot->Fit(); }

void KelvoDia1Frame::OnZoomIn(wxCommandEvent&) { m_plot->ZoomIn(); }

void KelvoDia1Frame::OnZoomOut(wxCommandEvent&) { m_plot->ZoomOut(); }

void KelvoDia1Frame::OnAbout(wxCommandEvent&) {
    showMessage("Clustering diagram: the sizes of the clusters found at each temperature.");
}

void KelvoDia1Frame::OnToggleGrid(wxCommandEvent&) {
    ticks = !ticks;
    m_scaleX->SetTicks(ticks);
    m_scaleY->SetTicks(ticks);
    if (m_suggestionViews) m_suggestionViews->FollowLinearAxis();
    m_plot->UpdateAll();
}

void KelvoDia1Frame::OnToggleScrollbars(wxCommandEvent& event) {
    m_plot->SetMPScrollbars(event.IsChecked());
}

void KelvoDia1Frame::OnToggleInfoLayer(wxCommandEvent& event) {
    nfo->SetVisible(event.IsChecked());
    m_plot->UpdateAll();
}

void KelvoDia1Frame::OnAlignXAxis(wxCommandEvent&) { AdvanceAxisAlignment(0); }

void KelvoDia1Frame::OnAlignYAxis(wxCommandEvent&) { AdvanceAxisAlignment(1); }

void KelvoDia1Frame::AdvanceAxisAlignment(int axis) {
    axesPos[axis] = (axesPos[axis] + 1) % kAlignmentSteps;
    if (axis == 0) {
        const AxisAlignment& step = kXAxisAlignment[axesPos[0]];
        m_scaleX->SetAlign(step.flags);
        setTopMargin(m_plot, step, m_titleRoom);
        m_plot->SetMarginBottom(step.marginAfter);
    } else {
        const AxisAlignment& step = kYAxisAlignment[axesPos[1]];
        m_scaleY->SetAlign(step.flags);
        m_plot->SetMarginLeft(step.marginBefore);
        m_plot->SetMarginRight(step.marginAfter);
        if (m_suggestionViews) m_suggestionViews->FollowLinearAxis();
    }
    m_plot->UpdateAll();
}

// ---------------------------------------------------------------------------
// Printing and screenshot

void KelvoDia1Frame::BuildPrinting() {
    // Every print starts again in landscape: no printer choice is kept.
    PrintSetup print = PlotPrintSetup(m_plot, m_pathExperiment);
    print.titles = {"wxMathPlot print output", "Plot print", "Print Plot"};
    ScreenshotSetup screenshot;
    screenshot.plot = m_plot;
    screenshot.size = [] { return wxSize(500, 500); };
    screenshot.wildcard = "BMP image (*.bmp) | *.bmp|JPEG image (*.jpg) | *.jpeg;*.jpg|PNG image (*.png) | *.png";
    screenshot.experimentPath = m_pathExperiment;
    m_printing = std::make_unique<WindowPrinting>(this, std::move(print), std::move(screenshot));
}

void KelvoDia1Frame::OnPrintPreview(wxCommandEvent&) {
    m_printing->Preview();
}

void KelvoDia1Frame::OnPrint(wxCommandEvent&) {
    m_printing->Print();
}

void KelvoDia1Frame::OnSaveScreenshot(wxCommandEvent&) {
    m_printing->SaveScreenshot();
}

// ---------------------------------------------------------------------------
// Temperature list and evaluation

void KelvoDia1Frame::OnComboResultsUpdate(wxCommandEvent&) {
    const std::string chosen = mCombo_Results->GetValue().utf8_string();
    wxArrayString lines;
    for (const std::string& line : m_dataSet->data().summaryLines(chosen)) lines.Add(fromFileText(line));
    if (m_suggestionViews) m_suggestionViews->OnTemperatureChosen(chosen, lines);
    mListBox_Results->Set(lines);
    FitResultsList();
}

void KelvoDia1Frame::FitResultsList() {
    constexpr int kListLeft = 30, kListTop = 250, kListWidth = 230, kListHeight = 250, kButtonTop = 550, kGap = 10;
    // A row of the list: the text's height and the toolkit's padding around it.
    const int lineHeight = mListBox_Results->GetTextExtent("Ag").y + 6;
    const int border = mListBox_Results->GetSize().y - mListBox_Results->GetClientSize().y + 4;
    const int needed = static_cast<int>(mListBox_Results->GetCount()) * lineHeight + border;
    const wxSize panel = m_resultsPanel->GetClientSize();
    const int room = panel.y - kGap - mBut_Evaluate->GetSize().y - kGap - kListTop;
    const int height = std::max(kListHeight, std::min(needed, room));
    const int width = std::max(kListWidth, panel.x - kListLeft - kGap);
    mListBox_Results->SetSize(wxSize(width, height));
    mBut_Evaluate->Move(mBut_Evaluate->GetPosition().x, std::max(kButtonTop, kListTop + height + kGap));
}

void KelvoDia1Frame::OnButtonEvaluate(wxCommandEvent&) {
    const int spalte_nr = mCombo_Results->GetSelection();
    if (mCombo_Results->GetValue() == kChooseTemperature || spalte_nr == wxNOT_FOUND) {
        showMessage("Please choose some temperature");
        return;
    }
    // Incomplete or unreadable records are not evaluated: the file would list clusters
    // of points that have no labels.
    if (!m_dataSet->data().problem().empty()) {
        showMessage("The results cannot be evaluated:\n" + fromFileText(m_dataSet->data().problem()) +
                    "\nNothing was written.");
        return;
    }
    // The first evaluation of a window replaces the evaluation file, later ones add to it.
    const pxc::EvaluationFileMode mode =
        m_flag_fileEvaluate_first_created ? pxc::EvaluationFileMode::Replace : pxc::EvaluationFileMode::Append;
    m_flag_fileEvaluate_first_created = false;

    // The window's own data; the files never replace the experiment or its matrix.
    pxc::EvaluateOrder order;
    order.experimentPath = m_pathExperiment;
    order.force = true;
    order.mode = mode;
    const pxc::EvaluateTemperatureOutcome evaluated =
        pxc::evaluateColumn(order, m_dataSet->data(), static_cast<std::size_t>(spalte_nr));
    if (evaluated.status != pxc::EvaluateTemperatureOutcome::Status::Written) {
        showMessage("The report could not be written:\n" + fromFileText(evaluated.error));
        return;
    }
    const pxc::EvaluateOutcome& outcome = evaluated.written;
    std::cerr << "Evaluation file: " << outcome.evaluationPath << "\nReport: " << outcome.reportPath << std::endl;
    if (!outcome.evaluationError.empty())
        showMessage("The evaluation file could not be written:\n" + fromFileText(outcome.evaluationError));
    if (!outcome.ok) {
        showMessage("The report could not be written:\n" + fromFileText(outcome.error));
        return;
    }
    OpenDocument(outcome.reportPath);
}
