/*
 * Works out a suggested temperature and the stable clusters once, in the constructor, from the
 * labels the diagram has loaded, and adds the menu entries, log layers and marker that present
 * them. A choice made here or in the cluster graph window goes back through the frame's combo box
 * handler, which calls OnTemperatureChosen to extend the list and mark the graph. Linear and log
 * layers stay in the plot together and only their visibility changes. The frame's menus, plot and
 * data set must exist before construction.
 */
#include "gui/DiagramSuggestion.h"

#include <wx/arrstr.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/menu.h>

#include "files/CNumber.h"
#include "files/ClusterLineages.h"
#include "files/ExperimentFile.h"
#include "files/ParameterSet.h"
#include "gui/ClusterGraphWindow.h"
#include "gui/DiagramLogLayer.h"
#include "gui/FileText.h"
#include "gui/KelvoDataSet.h"
#include "gui/KelvoDiagram1.h"
#include "gui/ResultWindowPlace.h"
#include "plot/mathplot.h"
#include "plot/mpMarker.h"

namespace {

// Layers of the diagram window as it builds them.
constexpr int kLinearScaleY = 1;
// Positions in the plot's layer order: a layer inserted ahead of them would make SetLogarithmic
// hide the wrong ones.
constexpr int kLinearPoints = 2;

// mins of the experiment; the panel's default when the file does not say.
int experimentMins(const std::string& path) {
    pxc::ExperimentInput input;
    std::string error;
    long mins = 0;
    if (pxc::readExperimentFile(path, input, nullptr, error) && pxc::parseInteger(input.params[pxc::P_mins], mins) &&
        mins > 0)
        return static_cast<int>(mins);
    // An unreadable file, a value that does not parse and one of 0 or less all end here.
    return pxc::ClusteringParams().mins;
}

// `text` in lines that fit `width` pixels of the list's font, broken between words;
// a continued line is indented. A single word wider than the list keeps its line.
wxArrayString wrappedLines(const wxString& text, int width, const wxWindow& list) {
    wxArrayString lines;
    wxString line;
    // The null escape character turns off wxSplit's backslash escaping, so backslashes stay in the
    // text.
    for (const wxString& word : wxSplit(text, ' ', '\0')) {
        const wxString longer = line.empty() ? word : line + " " + word;
        // An empty line takes its word unmeasured, so an overlong first word does not leave a
        // blank line before it.
        if (!line.empty() && list.GetTextExtent(longer).x > width) {
            lines.Add(line);
            // The indent is part of the line and so counts in the next width test.
            line = "  " + word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.Add(line);
    return lines;
}

}  // namespace

DiagramSuggestion::DiagramSuggestion(KelvoDia1Frame& frame)
    : m_frame(frame), m_mins(experimentMins(frame.experimentPath())) {
    const pxc::ClusterSizeData& data = frame.dataSet()->data();
    // The order matters: the graph needs m_mins, the lineages need the graph, and both selections
    // need all three.
    m_graph = pxc::ClusterGraph(data.labels(), data.temperatures().size(), m_mins);
    const pxc::ClusterLineages lineages(m_graph, data.labels());
    m_suggestion = pxc::suggestTemperature(m_graph, lineages, data.labels(), data.temperatures(), m_mins);
    m_stable = pxc::selectStableClusters(m_graph, lineages, data.labels(), data.temperatures(), m_mins);

    wxMenuBar* menuBar = frame.GetMenuBar();
    // FindMenu ignores the ampersand, so this finds the frame's "&View", which has to be attached
    // by now.
    wxMenu* view = menuBar->GetMenu(static_cast<size_t>(menuBar->FindMenu("View")));
    view->AppendSeparator();
    view->AppendCheckItem(ID_LOG_CLUSTER_SIZE, "Logarithmic cluster size");
    view->Append(ID_CLUSTERS_ACROSS_TEMPERATURES, "Clusters across temperatures");
    view->AppendCheckItem(ID_STABLE_CLUSTERS, "Stable clusters across temperatures");
    frame.Bind(wxEVT_MENU, [this](wxCommandEvent& event) { SetShowStable(event.IsChecked()); }, ID_STABLE_CLUSTERS);
    frame.Bind(wxEVT_MENU, &DiagramSuggestion::OnToggleLog, this, ID_LOG_CLUSTER_SIZE);
    frame.Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowClustersAcrossTemperatures(); },
               ID_CLUSTERS_ACROSS_TEMPERATURES);

    mpWindow* plot = frame.plotWindow();
    const mpLayer* linearScale = plot->GetLayer(kLinearScaleY);
    m_logScale = new mpScaleLogY("Cluster size", mpALIGN_LEFT, true);
    m_logScale->SetFont(linearScale->GetFont());
    m_logScale->SetDrawOutsideMargins(false);
    // Both log layers start hidden, in step with m_logarithmic being false.
    m_logScale->SetVisible(false);
    m_logPoints = new DiagramLogLayer(data);
    m_logPoints->SetPen(frame.dataSet()->GetPen());
    m_logPoints->SetContinuity(false);
    m_logPoints->SetVisible(false);
    // Appending leaves the linear axis and points at their fixed positions; the plot owns the
    // added layers.
    plot->AddLayer(m_logScale, false);
    plot->AddLayer(m_logPoints, false);
    // Without a suggestion m_marker stays null and the info box gets no note.
    if (!HasSuggestion()) return;

    std::size_t used = 0;
    const double x = pxc::cStrtod(m_suggestion.temperature, used);
    m_marker = new mpMarkerX("suggested", x);
    plot->AddLayer(m_marker, false);
    frame.infoLayer()->SetNote("suggested T = " + fromFileText(m_suggestion.temperature));
}

// A found temperature without cluster sizes counts as no suggestion, so marker, note, preselection
// and reasons are left out together.
bool DiagramSuggestion::HasSuggestion() const {
    return m_suggestion.found && !m_suggestion.clusterSizes.empty();
}

void DiagramSuggestion::Preselect() {
    if (!HasSuggestion()) return;
    // The combo box lists the temperatures in data order, so the index is also the row.
    // SetSelection sends no event, hence the direct call of the handler.
    m_frame.comboResults()->SetSelection(static_cast<int>(m_suggestion.index));
    wxCommandEvent select(wxEVT_COMBOBOX, KelvoDia1Frame::ID_COMBO_RESULTS);
    m_frame.OnComboResultsUpdate(select);
}

void DiagramSuggestion::OnTemperatureChosen(const std::string& chosen, wxArrayString& lines) const {
    if (m_graphFrame != nullptr)
        m_graphFrame->panel()->SetSelectedTemperature(m_frame.dataSet()->data().temperatureIndex(chosen));
    // The reasons and the stable clusters are longer than the list is wide: they are
    // broken to fit.
    const wxListBox* list = m_frame.listBoxResults();
    // One character width stays free at the right: a client width of 220 and characters of 7 break
    // lines at 213 pixels.
    const int width = list->GetClientSize().x - list->GetCharWidth();
    const auto addWrapped = [&](const std::string& text) {
        for (const wxString& line : wrappedLines(fromFileText(text), width, *list)) lines.Add(line);
    };
    // The comparison is by text, so a typed "0.10" does not match a suggested "0.1".
    if (HasSuggestion() && chosen == m_suggestion.temperature) {
        lines.Add(wxEmptyString);
        lines.Add("Suggested temperature:");
        for (const std::string& reason : m_suggestion.reasons()) addWrapped(reason);
    }
    if (m_showStable) {
        lines.Add(wxEmptyString);
        lines.Add("Stable clusters across temperatures:");
        for (const std::string& line : m_stable.lines()) addWrapped(line);
    }
}

void DiagramSuggestion::SetShowStable(bool show) {
    // Set before the event below, because its handler reads the flag through OnTemperatureChosen.
    m_showStable = show;
    wxMenuItem* item = m_frame.GetMenuBar()->FindItem(ID_STABLE_CLUSTERS);
    if (item != nullptr) item->Check(show);
    if (m_graphFrame != nullptr) m_graphFrame->ShowStable(show);
    // The list and the maps follow as after a choice of temperature.
    wxCommandEvent select(wxEVT_COMBOBOX, KelvoDia1Frame::ID_COMBO_RESULTS);
    // Unlike a direct call of OnComboResultsUpdate, this can also reach handlers bound to the
    // frame elsewhere.
    m_frame.GetEventHandler()->ProcessEvent(select);
}

void DiagramSuggestion::SetLogarithmic(bool logarithmic) {
    m_logarithmic = logarithmic;
    mpWindow* plot = m_frame.plotWindow();
    // Done before the log axis is shown, so that it appears where the linear one stood.
    FollowLinearAxis();
    plot->GetLayer(kLinearScaleY)->SetVisible(!logarithmic);
    plot->GetLayer(kLinearPoints)->SetVisible(!logarithmic);
    m_logScale->SetVisible(logarithmic);
    m_logPoints->SetVisible(logarithmic);
    m_frame.infoLayer()->SetLogY(logarithmic);
    wxMenuItem* item = m_frame.GetMenuBar()->FindItem(ID_LOG_CLUSTER_SIZE);
    if (item != nullptr) item->Check(logarithmic);
    // The y range depends on the scale: a size of 1000 lies at 1000 on the linear axis but at 3 on
    // this one.
    plot->Fit();
}

// Copies settings without redrawing; the frame follows with UpdateAll, SetLogarithmic with Fit.
// The cast relies on the layer at kLinearScaleY being an axis.
void DiagramSuggestion::FollowLinearAxis() {
    const auto* linearScale = static_cast<const mpScaleBase*>(m_frame.plotWindow()->GetLayer(kLinearScaleY));
    m_logScale->SetAlign(linearScale->GetAlign());
    m_logScale->SetTicks(linearScale->GetTicks());
}

void DiagramSuggestion::OnToggleLog(wxCommandEvent& event) { SetLogarithmic(event.IsChecked()); }

// Builds the window on the first call and reuses it until it is destroyed; the pointer is then
// null again and the next call builds a new one.
ClusterGraphFrame* DiagramSuggestion::ShowClustersAcrossTemperatures() {
    if (m_graphFrame == nullptr) {
        ClusterGraphContent content;
        content.graph = &m_graph;
        content.temperatures = m_frame.dataSet()->data().temperatures();
        // -1 stands for no suggestion.
        content.suggested = HasSuggestion() ? static_cast<int>(m_suggestion.index) : -1;
        content.mins = m_mins;
        content.experimentPath = m_frame.experimentPath();
        for (const pxc::StableCluster& cluster : m_stable.clusters)
            content.stableNodes.insert(content.stableNodes.end(), cluster.nodes.begin(), cluster.nodes.end());
        m_graphFrame = new ClusterGraphFrame(&m_frame, std::move(content));
        m_graphFrame->panel()->SetOnSelect([this](int node) { SelectNode(node); });
        m_graphFrame->SetOnShowStable([this](bool show) { SetShowStable(show); });
        // The stable view may have been switched on from the diagram's menu before this window
        // existed.
        m_graphFrame->ShowStable(m_showStable);
        m_graphFrame->Bind(wxEVT_DESTROY, &DiagramSuggestion::OnGraphFrameDestroyed, this);
        // This is wxNOT_FOUND while no entry is chosen, and it is passed on as it is.
        const int selected = m_frame.comboResults()->GetSelection();
        m_graphFrame->panel()->SetSelectedTemperature(selected);
        CascadeWindow(m_graphFrame);
    }
    m_graphFrame->Show();
    m_graphFrame->Raise();
    return m_graphFrame;
}

void DiagramSuggestion::OnGraphFrameDestroyed(wxWindowDestroyEvent& event) {
    // Destroy events of child windows propagate up to this handler too, so only the frame's own
    // may clear the pointer.
    if (event.GetEventObject() == m_graphFrame) m_graphFrame = nullptr;
    event.Skip();
}

DiagramSuggestion::~DiagramSuggestion() {
    if (!m_graphFrame) return;
    // The handler and both callbacks hold this object's address. Unbind finds the binding only
    // with the same method and object as Bind.
    m_graphFrame->Unbind(wxEVT_DESTROY, &DiagramSuggestion::OnGraphFrameDestroyed, this);
    m_graphFrame->panel()->SetOnSelect(nullptr);
    m_graphFrame->SetOnShowStable(nullptr);
}

void DiagramSuggestion::SelectNode(int node) {
    // An index outside the graph, negative ones included, leaves the current choice alone.
    if (node < 0 || static_cast<std::size_t>(node) >= m_graph.nodes().size()) return;
    const pxc::ClusterNode& chosen = m_graph.nodes()[static_cast<std::size_t>(node)];
    wxComboBox* combo = m_frame.comboResults();
    combo->SetSelection(static_cast<int>(chosen.temperature));
    wxCommandEvent select(wxEVT_COMBOBOX, KelvoDia1Frame::ID_COMBO_RESULTS);
    // Refills the list for the new temperature, which the search below depends on.
    m_frame.OnComboResultsUpdate(select);
    // The list has one line per cluster size: the node's is its cluster's.
    wxListBox* list = m_frame.listBoxResults();
    // The words before the number make the match exact: size 20 does not match a line ending in
    // "size 120".
    const wxString line = wxString::Format(" cluster(s) with size %d", chosen.size);
    for (unsigned i = 0; i < list->GetCount(); ++i)
        if (list->GetString(i).EndsWith(line)) list->SetSelection(static_cast<int>(i));
    m_frame.Raise();
}
