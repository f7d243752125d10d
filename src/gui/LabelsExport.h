#pragma once
// File -> "Export labels..." of the diagram and tree windows: one cluster number per
// point as CSV, the file pxc labels writes.
#include <functional>

#include <wx/frame.h>
#include <wx/menu.h>

#include "files/ClusterLabels.h"

// Outside the ranges of the diagram window's and the tree window's command tables.
constexpr int ID_EXPORT_LABELS_DIAGRAM = 1202;
constexpr int ID_EXPORT_LABELS_TREE = 1203;

// Fills the request of the window's current state; false when there is nothing to
// export yet (the window has told the user why).
using LabelsRequestSource = std::function<bool(pxc::LabelsRequest& request)>;

// Appends a separator and "Export labels..." to `fileMenu` and binds it on `frame`.
void AddExportLabelsItem(wxFrame* frame, wxMenu* fileMenu, int id, LabelsRequestSource source);

// The command: a file selector proposing the default name beside the experiment, then
// the file; a message box on failure, the written path in the status bar.
void ExportLabels(wxFrame* frame, const pxc::LabelsRequest& request);
