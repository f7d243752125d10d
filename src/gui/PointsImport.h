#pragma once
// File -> "Import points..." of the main window: a table of feature vectors is turned
// into a distance matrix beside it, which the main window then takes as if chosen
// with "Load matrix". A table of more items than a matrix may hold (maxindex) gets a
// neighbour-graph file instead, made as pxc neighbours makes it.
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
    // `graphNeighbours` > 0: the table becomes a neighbour graph of that many
    // neighbours per item, which the dialog says.
    PointsImportDialog(wxWindow* parent, const wxString& pointsPath, const pxc::PointsTable& points,
                       int graphNeighbours = 0);

    pxc::DistanceMetric metric() const;
    bool standardize() const;
    wxChoice* metricChoice() const { return m_metric; }
    wxCheckBox* standardizeBox() const { return m_standardize; }
    // "Items: 60   Features: 2   Column names: yes   Separator: comma"
    const wxString& detectedText() const { return m_detected; }
    // "Warning: 3 pairs of distinct points are at distance 0 ..." when items repeat, else "".
    const wxString& duplicatesText() const { return m_duplicates; }
    // "More than 5000 items: a neighbour graph (k = 10) is written instead of a distance
    // matrix ..." for a large table, else "".
    const wxString& graphText() const { return m_graph; }

private:
    wxChoice* m_metric = nullptr;
    wxCheckBox* m_standardize = nullptr;
    wxString m_detected;
    wxString m_duplicates;
    wxString m_graph;
};

// The neighbours per item of the graph Import points writes for a large table: 10, as
// pxc neighbours, or the window's "k nearest neighbors" when it asks for more, so Save
// accepts the graph for the experiment being made.
int ImportGraphNeighbours(const wxString& knearText);

// The whole command: file selector, dialog, replace question, writing with the gauge
// moving, and the matrix taken into the main window. Errors in a message box.
void ImportPoints(MyFrame* frame);
