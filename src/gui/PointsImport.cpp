/*
 * Turns a chosen table of points into an input file for the main window. ImportPoints reads the
 * table, picks matrix or graph by its number of items, and shows the dialog; ImportMatrix or
 * ImportGraph then fills an order, asks MayWrite, writes the file and passes its path to
 * TakeImported. The table is moved along this path, so whatever needs its size or contents reads
 * them before the move. Until TakeImported runs, a cancel, refusal or error leaves the main
 * window's matrix and experiment as they were.
 */
#include "gui/PointsImport.h"

#include <limits>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "actions/PointsGraph.h"
#include "actions/PointsMatrix.h"
#include "engine/clustering.h"
#include "files/ParameterSet.h"
#include "gui/kelvo-app.h"

namespace {

// The choice is filled in this order and metric() indexes the array by the selected row, so both
// follow from this one list. Euclidean stays first: row 0 is preselected, and it is also the
// answer when nothing is selected.
const pxc::DistanceMetric kMetrics[] = {
    pxc::DistanceMetric::Euclidean, pxc::DistanceMetric::Manhattan, pxc::DistanceMetric::Chebyshev,
    pxc::DistanceMetric::Cosine, pxc::DistanceMetric::Correlation,
};

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

}  // namespace

// Only texts are kept from `points`, no reference to it, so the caller may move the table away
// while the dialog still exists.
PointsImportDialog::PointsImportDialog(wxWindow* parent, const wxString& pointsPath,
                                       const pxc::PointsTable& points, int graphNeighbours)
    : wxDialog(parent, wxID_ANY, "Import points") {
    m_detected = wxString::Format("Items: %d   Features: %d   Column names: %s   Separator: %s",
                                  points.table.items, points.table.features,
                                  points.hasHeader ? "yes" : "no",
                                  pxc::pointsSeparatorName(points.separator));
    if (graphNeighbours > 0) {
        // In a neighbour graph exact duplicates are neighbours at distance 0: no warning.
        m_graph = wxString::Format("More than %d items: a neighbour graph (k = %d) is written instead of a "
                                   "distance matrix, for superparamagnetic clustering",
                                   pxc::maxindex, graphNeighbours);
    } else {
        // The prefix is added only to a non-empty warning; otherwise the loop below would show a
        // bare "Warning: " for a table without duplicates.
        m_duplicates = FromUtf8(pxc::zeroDistanceWarning(pxc::identicalItems(points.table)));
        if (!m_duplicates.empty()) m_duplicates = "Warning: " + m_duplicates;
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, wxFileName(pointsPath).GetFullName()), 0, wxALL, 8);
    sizer->Add(new wxStaticText(this, wxID_ANY, m_detected), 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    // At most one of the two notes has text, since the branches above exclude each other; the
    // empty one gets no control and leaves no gap.
    for (const wxString& note : {m_graph, m_duplicates}) {
        if (note.empty()) continue;
        auto* text = new wxStaticText(this, wxID_ANY, note);
        // Wrapped before the dialog is fitted, so its height counts the wrapped lines.
        text->Wrap(FromDIP(480));
        sizer->Add(text, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    }
    auto* metricRow = new wxBoxSizer(wxHORIZONTAL);
    metricRow->Add(new wxStaticText(this, wxID_ANY, "Distance:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_metric = new wxChoice(this, wxID_ANY);
    for (pxc::DistanceMetric metric : kMetrics) m_metric->Append(pxc::distanceMetricName(metric));
    m_metric->SetSelection(0);
    metricRow->Add(m_metric, 1);
    sizer->Add(metricRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    m_standardize = new wxCheckBox(this, wxID_ANY, "Standardise columns (mean 0, standard deviation 1)");
    sizer->Add(m_standardize, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
    CentreOnParent();
}

pxc::DistanceMetric PointsImportDialog::metric() const {
    const int chosen = m_metric->GetSelection();
    return chosen == wxNOT_FOUND ? pxc::DistanceMetric::Euclidean : kMetrics[chosen];
}

bool PointsImportDialog::standardize() const { return m_standardize->GetValue(); }

// The field's number counts only when it is above 10 and at most maxindex: "25" gives 25, while
// "8", an unreadable text or a number beyond maxindex gives 10.
int ImportGraphNeighbours(const wxString& knearText) {
    constexpr int kDefault = 10;  // pxc neighbours' default
    long knear = 0;
    if (!pxc::parseInteger(knearText.utf8_string(), knear) || knear <= kDefault || knear > pxc::maxindex)
        return kDefault;
    return static_cast<int>(knear);
}

namespace {

// Moves the main window's gauge while rows are written, and puts it back after.
class ImportGauge {
public:
    // The old range is read in the initialiser, before SetRange overwrites it; the old value is
    // not kept, as the destructor sets 0.
    ImportGauge(wxGauge* gauge, int range) : m_gauge(gauge), m_range(gauge->GetRange()) {
        m_gauge->SetRange(range);
        m_gauge->SetValue(0);
    }
    ~ImportGauge() {
        m_gauge->SetRange(m_range);
        m_gauge->SetValue(0);
    }
    // Update repaints at once, because the import runs inside an event handler and the event loop
    // gets no turn until it returns.
    void Show(int value) {
        m_gauge->SetValue(value);
        m_gauge->Update();
    }

private:
    wxGauge* m_gauge;
    int m_range;
};

// Fills what matrix and graph orders share. It has to run before the refusal is worked out, since
// that check is given the order.
void FillImportOrder(MyFrame* frame, const std::string& points8, pxc::PointsOutputOrder& order) {
    order.pointsPath = points8;
    // The question below replaces any other file; never the points or the open experiment.
    order.force = true;
    order.otherInputs = {{frame->experimentPathText(), "the experiment file"}};
    order.otherFile = "rename the points file";
}

// The output check's refusal, if any, in a message box; else "The file ... exists.
// Replace it?" when it does. True when the file may be written.
bool MayWrite(const std::string& refusal, const wxString& path) {
    // A refusal comes before the question, so nobody is asked to replace a file that will not be
    // written. No is the default button, so a hasty Enter keeps the existing file.
    if (!refusal.empty()) {
        ShowMessage(FromUtf8(refusal));
        return false;
    }
    return !wxFileName::Exists(path) ||
           wxMessageBox("The file " + path + " exists. Replace it?", "Message", wxYES_NO | wxNO_DEFAULT | wxCENTRE) ==
               wxYES;
}

// The new input belongs to no experiment yet: the one shown before, and what its run
// said, no longer apply. The status line names the file written (its file name, which
// keeps the window's width; the whole path stands in the matrix field).
void TakeImported(MyFrame* frame, const wxString& path, const wxString& status) {
    frame->TakeMatrixPath(path);
    frame->m_Experiment_path->SetLabel("");
    frame->m_state.experimentCleared();
    frame->m_Message_ReadMatrix->SetLabel(status);
}

void ImportMatrix(MyFrame* frame, const std::string& points8, pxc::PointsTable points,
                  const PointsImportDialog& dialog) {
    pxc::PointsMatrixOrder order;
    FillImportOrder(frame, points8, order);
    order.matrixPath = pxc::defaultDistancesPath(points8);
    const wxString matrixPath = FromUtf8(order.matrixPath);
    if (!MayWrite(pxc::pointsMatrixRefusal(order), matrixPath)) return;

    order.request.metric = dialog.metric();
    order.request.standardize = dialog.standardize();
    pxc::PointsMatrixOutcome outcome;
    {
        // The inner block ends the gauge before any message box opens, so its range is already
        // back by then. The callback refers to this local gauge and must not be called after the
        // block, though `order` lives on.
        ImportGauge gauge(frame->m_Gauge, points.table.items);
        order.request.write.progress = [&gauge](int rowsWritten, int) { gauge.Show(rowsWritten); };
        outcome = pxc::writeTableMatrix(order, std::move(points));
    }
    if (!outcome.ok) {
        ShowMessage(FromUtf8(outcome.error));
        return;
    }
    TakeImported(frame, matrixPath,
                 "Distance matrix written: " + wxFileName(matrixPath).GetFullName() +
                     "\nChoose a method and Save an experiment on it");
}

// `neighbours` is the number the dialog has already shown, passed in rather than read again from
// the field, so the text and the file agree.
void ImportGraph(MyFrame* frame, const std::string& points8, pxc::PointsTable points,
                 const PointsImportDialog& dialog, int neighbours) {
    pxc::PointsGraphOrder order;
    FillImportOrder(frame, points8, order);
    order.graphPath = pxc::defaultNeighboursPath(points8);
    const wxString graphPath = FromUtf8(order.graphPath);
    if (!MayWrite(pxc::pointsGraphRefusal(order), graphPath)) return;

    order.request.k = neighbours;
    order.request.distances.metric = dialog.metric();
    order.request.distances.standardize = dialog.standardize();
    pxc::PointsGraphOutcome outcome;
    {
        // The search reports no progress: the busy cursor says the window works.
        wxBusyCursor busy;
        outcome = pxc::writeTableGraph(order, std::move(points));
    }
    if (!outcome.ok) {
        ShowMessage(FromUtf8(outcome.error));
        return;
    }
    TakeImported(frame, graphPath,
                 wxString::Format("Neighbour graph written (k = %d): ", neighbours) +
                     wxFileName(graphPath).GetFullName() +
                     "\nChoose superparamagnetic clustering and Save an experiment on it");
    frame->SetStatusText(wxString::Format("More than %d items: a neighbour graph was written instead of a "
                                          "distance matrix",
                                          pxc::maxindex),
                         0);
}

}  // namespace

void ImportPoints(MyFrame* frame) {
    const wxString pointsPath =
        wxFileSelector("Select a points file", "", "", "",
                       "Tables (*.csv;*.tsv;*.txt)|*.csv;*.tsv;*.txt|All files (*.*)|*.*",
                       wxFD_OPEN | wxFD_FILE_MUST_EXIST, frame);
    if (pointsPath.empty()) return;
    const std::string points8 = pointsPath.utf8_string();
    pxc::PointsTable points;
    pxc::PointsError refused;
    // Any number of items: beyond maxindex the table becomes a neighbour graph.
    if (!pxc::readPointsFile(points8, std::numeric_limits<int>::max(), points, refused)) {
        ShowMessage(FromUtf8(refused.text(points8)));
        return;
    }
    // A table of exactly maxindex items still becomes a matrix; one item more makes it a graph.
    // The 0 passed for a matrix is also what makes the dialog look for duplicates instead of
    // announcing a graph.
    const bool graph = points.table.items > pxc::maxindex;
    const int neighbours = graph ? ImportGraphNeighbours(frame->m_knear_text->GetValue()) : 0;
    PointsImportDialog dialog(frame, pointsPath, points, neighbours);
    if (dialog.ShowModal() != wxID_OK) return;
    // Metric and standardisation are read from the closed dialog, which stays alive on the stack
    // until the import returns.
    if (graph)
        ImportGraph(frame, points8, std::move(points), dialog, neighbours);
    else
        ImportMatrix(frame, points8, std::move(points), dialog);
}
