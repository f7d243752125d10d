#include "gui/PointsImport.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "engine/clustering.h"
#include "actions/PointsMatrix.h"
#include "gui/kelvo-app.h"

namespace {

const pxc::DistanceMetric kMetrics[] = {
    pxc::DistanceMetric::Euclidean, pxc::DistanceMetric::Manhattan, pxc::DistanceMetric::Chebyshev,
    pxc::DistanceMetric::Cosine, pxc::DistanceMetric::Correlation,
};

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

}  // namespace

PointsImportDialog::PointsImportDialog(wxWindow* parent, const wxString& pointsPath,
                                       const pxc::PointsTable& points)
    : wxDialog(parent, wxID_ANY, "Import points") {
    m_detected = wxString::Format("Items: %d   Features: %d   Column names: %s   Separator: %s",
                                  points.table.items, points.table.features,
                                  points.hasHeader ? "yes" : "no",
                                  pxc::pointsSeparatorName(points.separator));
    m_duplicates = FromUtf8(pxc::zeroDistanceWarning(pxc::identicalItems(points.table)));
    if (!m_duplicates.empty()) m_duplicates = "Warning: " + m_duplicates;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, wxFileName(pointsPath).GetFullName()), 0, wxALL, 8);
    sizer->Add(new wxStaticText(this, wxID_ANY, m_detected), 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    if (!m_duplicates.empty()) {
        auto* warning = new wxStaticText(this, wxID_ANY, m_duplicates);
        warning->Wrap(FromDIP(480));
        sizer->Add(warning, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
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

void ImportPoints(MyFrame* frame) {
    const wxString pointsPath =
        wxFileSelector("Select a points file", "", "", "",
                       "Tables (*.csv;*.tsv;*.txt)|*.csv;*.tsv;*.txt|All files (*.*)|*.*",
                       wxFD_OPEN | wxFD_FILE_MUST_EXIST, frame);
    if (pointsPath.empty()) return;
    const std::string points8 = pointsPath.utf8_string();
    pxc::PointsTable points;
    pxc::PointsError refused;
    if (!pxc::readPointsFile(points8, pxc::maxindex, points, refused)) {
        ShowMessage(FromUtf8(refused.text(points8)));
        return;
    }
    PointsImportDialog dialog(frame, pointsPath, points);
    if (dialog.ShowModal() != wxID_OK) return;

    pxc::PointsMatrixOrder order;
    order.pointsPath = points8;
    order.matrixPath = pxc::defaultDistancesPath(points8);
    // The question below replaces any other file; never the points or the open experiment.
    order.force = true;
    order.otherInputs = {{frame->experimentPathText(), "the experiment file"}};
    order.otherFile = "rename the points file";
    const wxString matrixPath = FromUtf8(order.matrixPath);
    const std::string refusal = pxc::pointsMatrixRefusal(order);
    if (!refusal.empty()) {
        ShowMessage(FromUtf8(refusal));
        return;
    }
    if (wxFileName::Exists(matrixPath) &&
        wxMessageBox("The file " + matrixPath + " exists. Replace it?", "Message",
                     wxYES_NO | wxNO_DEFAULT | wxCENTRE) != wxYES)
        return;

    order.request.metric = dialog.metric();
    order.request.standardize = dialog.standardize();
    wxGauge* gauge = frame->m_Gauge;
    const int range = gauge->GetRange();
    gauge->SetRange(points.table.items);
    gauge->SetValue(0);
    order.request.write.progress = [gauge](int rowsWritten, int) {
        gauge->SetValue(rowsWritten);
        gauge->Update();
    };
    const pxc::PointsMatrixOutcome outcome = pxc::writeTableMatrix(order, std::move(points));
    gauge->SetRange(range);
    gauge->SetValue(0);
    if (!outcome.ok) {
        ShowMessage(FromUtf8(outcome.error));
        return;
    }
    frame->TakeMatrixPath(matrixPath);
    // The new matrix belongs to no experiment yet: the one shown before, and what its
    // run said, no longer apply. The status line names the matrix written (its file
    // name, which keeps the window's width; the whole path stands in the matrix field).
    frame->m_Experiment_path->SetLabel("");
    frame->m_state.experimentCleared();
    frame->m_Message_ReadMatrix->SetLabel("Distance matrix written: " + wxFileName(matrixPath).GetFullName() +
                                          "\nChoose a method and Save an experiment on it");
}
