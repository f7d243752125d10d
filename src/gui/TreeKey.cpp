/*
 * Holds the long and the short key and attaches both to a frame: the long one opens from a Help
 * menu entry, the short one stays in the status bar. The frame needs its menu bar before
 * AddTreeKey runs, while a missing status bar is created here.
 */
#include "gui/TreeKey.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>

#include "gui/WindowFit.h"

const char* const kTreeKeyText =
    "Grey box: an inner node. A stable cluster was split off from its points: the left "
    "child (number ending in 1) is that cluster, the right child (ending in 2) the rest.\n"
    "Blue box: a leaf, a final cluster; the report lists its points.\n\n"
    "Size: the number of points of the node.\n"
    "T_ferro: the last temperature at which one cluster held more than 95% of the node's "
    "points (that temperature step times Delta T; 0 when there is none).\n"
    "T_cl (grey boxes): how long the split-off cluster stayed stable: its longest run of "
    "temperature steps within the tolerance, times Delta T.\n"
    "s_T (blue boxes with an odd number): T_ferro divided by the temperature at which the "
    "node's temperature ladder stopped.\n\n"
    "Delta T is the larger of (T_max - T_min) / NT_Steps and Delta T_min.";

const char* const kTreeKeyShort = "Grey: split further; blue: a final cluster (Help: key to the tree)";

void AddTreeKey(wxFrame* frame) {
    auto* help = new wxMenu;
    help->Append(ID_TREE_KEY, "&Key to the tree", "Grey and blue boxes, Size, T_ferro, T_cl, s_T");
    // The menu bar owns the menu from here on.
    frame->GetMenuBar()->Append(help, "&Help");
    // The handler is bound to the frame it captures, so the pointer stays valid as long as the
    // handler can run.
    frame->Bind(wxEVT_MENU, [frame](wxCommandEvent&) {
        wxMessageBox(kTreeKeyText, "Message", wxOK | wxCENTRE, frame);
    }, ID_TREE_KEY);
    if (!frame->GetStatusBar()) frame->CreateStatusBar(2);
    wxStatusBar* bar = frame->GetStatusBar();
    if (bar->GetFieldsCount() < 2) bar->SetFieldsCount(2);
    // Field 0 needs its text by now: its width is measured from that text just below, and a longer
    // one set later does not widen it.
    bar->SetStatusText(kTreeKeyShort, 1);
    // Beside what the first field names (the experiment), both whole.
    FitStatusFields(frame, {bar->GetStatusText(0), kTreeKeyShort});
}
