/*
 * Adds a menu command to two kinds of result window that computes a map of the experiment's
 * points, opens it in its own window and colours it by clusters. OpenMapOfPoints returns a frame
 * already shown, or null after reporting the failure; its caller then supplies the clusters. The
 * tree reads its clusters first, since their number is the point count passed on for the matrix,
 * while the diagram uses its label count.
 */
#include "gui/MapOfPoints.h"

#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "files/ClusterLabels.h"
#include "files/MatrixMap.h"
#include "files/TextFile.h"
#include "gui/DiagramSuggestion.h"
#include "gui/FileText.h"
#include "gui/KelvoDataSet.h"
#include "gui/KelvoDiagram1.h"
#include "gui/KelvoDiagram2.h"
#include "gui/MapWindow.h"
#include "gui/ResultWindowPlace.h"

namespace {

void showMessage(const wxString& text) { wxMessageBox(text, "Message", wxOK | wxCENTRE, nullptr); }

wxMenu* viewMenuOf(wxFrame& frame) {
    wxMenuBar* bar = frame.GetMenuBar();
    // FindMenu ignores the accelerator mark, so this also finds a menu titled "&View". The frame
    // must already have a menu bar, as the pointer is used untested.
    const int index = bar->FindMenu("View");
    if (index != wxNOT_FOUND) return bar->GetMenu(index);
    auto* menu = new wxMenu;
    bar->Append(menu, "&View");
    return menu;
}

void appendMapCommand(wxFrame& frame) {
    wxMenu* view = viewMenuOf(frame);
    if (view->GetMenuItemCount() > 0) view->AppendSeparator();
    view->Append(ID_MAP_OF_POINTS, "Map of the points", "The points placed by their distances, coloured by cluster");
}

}  // namespace

KelvoMapFrame* OpenMapOfPoints(const std::string& experimentPath, long runPoints) {
    KelvoMapFrame::Content content;
    content.experimentPath = experimentPath;
    pxc::ExperimentMap result;
    {
        // Lives only to the closing brace, so the normal cursor is back before a message box can
        // open.
        wxBusyCursor busy;
        pxc::NullProgressSink progress;
        result = pxc::mapExperimentMatrix(experimentPath, runPoints, progress);
    }
    if (!result.ok()) {
        showMessage("The map of the points cannot be drawn:\n" + fromFileText(result.error));
        return nullptr;
    }
    content.notice = fromFileText(pxc::mapNotice(result));
    // Moved only after mapNotice has read the result.
    content.map = std::move(result.map);
    content.mins = result.mins;
    // A wxFrame destroys itself when closed, so nobody deletes this one and the returned pointer
    // holds only while the window is open.
    auto* frame = new KelvoMapFrame(std::move(content));
    CascadeWindow(frame);
    frame->Show();
    return frame;
}

void ColourMapByTemperature(KelvoMapFrame& map, const KelvoDia1Frame& diagram, int column) {
    const pxc::ClusterSizeData& data = diagram.dataSet()->data();
    pxc::PointClusters clusters;
    std::string error;
    const DiagramSuggestion* views = diagram.suggestionViews();
    // While the stable clusters are shown they take precedence, and the column is not looked at.
    if (views != nullptr && views->ShowsStable()) {
        const std::vector<int>& stable = views->stable().clusterOf;
        map.ShowClusters(pxc::PointClusters(stable.begin(), stable.end()), "Stable clusters across temperatures");
    } else if (column < 0 || static_cast<std::size_t>(column) >= data.temperatures().size()) {
        // The empty list leaves every point without a cluster, so the colours of an earlier choice
        // do not stay under the new caption.
        map.ShowClusters({}, "No temperature chosen");
    } else if (!pxc::temperatureClusters(data, static_cast<std::size_t>(column), 1, clusters, error)) {
        // The reason goes into the legend's caption, not a message box, and the map stays open for
        // the next choice.
        map.ShowClusters({}, "T = " + fromFileText(data.temperatures()[column]) + ": " + fromFileText(error));
    } else {
        map.ShowClusters(clusters, "T = " + fromFileText(data.temperatures()[column]));
    }
}

void ConnectMapOfPoints(KelvoDia1Frame& diagram) {
    appendMapCommand(diagram);
    diagram.Bind(wxEVT_MENU, [&diagram](wxCommandEvent&) {
        // Without label lines there is no point count of the run to hold the matrix to.
        const std::size_t labelled = diagram.dataSet()->data().labels().size();
        const long points = labelled > 0 ? static_cast<long>(labelled) : -1;
        KelvoMapFrame* map = OpenMapOfPoints(diagram.experimentPath(), points);
        if (!map) return;
        ColourMapByTemperature(*map, diagram, diagram.comboResults()->GetSelection());
        // Each later choice of a temperature recolours this map while it is open.
        wxWeakRef<KelvoMapFrame> weak(map);
        diagram.Bind(wxEVT_COMBOBOX, [weak, &diagram](wxCommandEvent& event) {
            // Passes the event on to handlers bound earlier, such as those of other maps opened
            // from this diagram. Once a map is destroyed its weak reference is null and its
            // handler does nothing more.
            event.Skip();
            if (weak) ColourMapByTemperature(*weak, diagram, diagram.comboResults()->GetSelection());
        }, KelvoDia1Frame::ID_COMBO_RESULTS);
    }, ID_MAP_OF_POINTS);
}

void ConnectMapOfPoints(KelvoDia2Frame& tree) {
    appendMapCommand(tree);
    tree.Bind(wxEVT_MENU, [&tree](wxCommandEvent&) {
        std::string text, error;
        pxc::PointClusters clusters;
        // The second step runs only if the file was read, so error comes from the step that
        // failed.
        if (!pxc::readTextFile(tree.experimentPath(), text, error) ||
            !pxc::treeLeafClusters(text, 1, clusters, error)) {
            showMessage("The map of the points cannot be drawn:\n" + fromFileText(error));
            return;
        }
        KelvoMapFrame* map = OpenMapOfPoints(tree.experimentPath(), static_cast<long>(clusters.size()));
        if (map) map->ShowClusters(clusters, "Leaves of the clustering tree");
    }, ID_MAP_OF_POINTS);
}
