#pragma once
// File -> "Import points..." of the main window: a table of feature vectors is turned
// into a distance matrix beside it, which the main window then takes as if chosen
// with "Load matrix".
#include <wx/dialog.h>

#include "files/PointsDistances.h"

class MyFrame;
class wxChoice;
class wxCheckBox;

// Outside the ranges of the main window's command table.
constexpr int ID_IMPORT_POINTS = 1201;

// What was detected in the points file, and the choice of metric and
// standardisation (defaults: euclidean, off).
class PointsImportDialog : public wxDialog {
public:
    PointsImportDialog(wxWindow* parent, const wxString& pointsPath, const pxc::PointsTable& points);

    pxc::DistanceMetric metric() const;
    bool standardize() const;
    wxChoice* metricChoice() const { return m_metric; }
    wxCheckBox* standardizeBox() const { return m_standardize; }
    // "Items: 60   Features: 2   Column names: yes   Separator: comma"
    const wxString& detectedText() const { return m_detected; }
    // "Warning: 3 pairs of distinct points are at distance 0 ..." when items repeat, else "".
    const wxString& duplicatesText() const { return m_duplicates; }

private:
    wxChoice* m_metric = nullptr;
    wxCheckBox* m_standardize = nullptr;
    wxString m_detected;
    wxString m_duplicates;
};

// The whole command: file selector, dialog, replace question, writing with the gauge
// moving, and the matrix taken into the main window. Errors in a message box.
void ImportPoints(MyFrame* frame);
