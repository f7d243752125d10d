#pragma once
// What the diagram window adds to help choose a temperature: the suggested
// temperature (preselected, marked in the plot and in the info box, its reasons in
// the list), the logarithmic cluster-size axis (View menu) and the stable clusters
// taken across temperatures (View menu: listed, ringed in the clusters across
// temperatures, exported and mapped instead of one temperature's clusters). The
// clusters across temperatures are computed once from the window's own label histories.
#include <string>

#include <wx/arrstr.h>

#include "files/ClusterGraph.h"
#include "files/StableClusters.h"
#include "files/TemperatureSuggestion.h"

class KelvoDia1Frame;
class mpScaleLogY;
class mpMarkerX;
class DiagramLogLayer;
class wxCommandEvent;
class wxWindowDestroyEvent;
class ClusterGraphFrame;

class DiagramSuggestion {
public:
    enum {
        ID_LOG_CLUSTER_SIZE = 1301,
        ID_CLUSTERS_ACROSS_TEMPERATURES = 1302,
        ID_STABLE_CLUSTERS = 1303,
    };

    // Adds the menu entry and the layers to the frame's plot.
    explicit DiagramSuggestion(KelvoDia1Frame& frame);
    // The window of the clusters across temperatures outlives this object (the diagram
    // window destroys it with its other children later) and no longer reports to it.
    ~DiagramSuggestion();
    DiagramSuggestion(const DiagramSuggestion&) = delete;
    DiagramSuggestion& operator=(const DiagramSuggestion&) = delete;
    // Chooses the suggested temperature in the combo box, as the user would.
    void Preselect();

    const pxc::TemperatureSuggestion& suggestion() const { return m_suggestion; }
    // A run where no cluster reaches mins points has nothing to suggest in the window.
    bool HasSuggestion() const;
    const pxc::ClusterGraph& graph() const { return m_graph; }
    const pxc::StableClusters& stable() const { return m_stable; }
    // The stable clusters shown instead of the chosen temperature's clusters in the
    // list's end, the map and Export labels; both windows' View menus switch it.
    bool ShowsStable() const { return m_showStable; }
    void SetShowStable(bool show);
    bool logarithmic() const { return m_logarithmic; }
    void SetLogarithmic(bool logarithmic);
    // The linear axis was moved or its ticks/grid switched: the log axis, which stands
    // in its place, takes the same alignment and choice, so the axis on screen follows.
    void FollowLinearAxis();

    // A temperature was chosen: the reasons join its list lines when it is the suggested
    // one, and the clusters across temperatures mark it.
    void OnTemperatureChosen(const std::string& chosen, wxArrayString& lines) const;

    // Opens (or raises) the window of the clusters across temperatures.
    ClusterGraphFrame* ShowClustersAcrossTemperatures();
    // A node of the cluster graph was clicked: choose its temperature, and its size's
    // line in the list.
    void SelectNode(int node);

private:
    void OnToggleLog(wxCommandEvent& event);
    void OnGraphFrameDestroyed(wxWindowDestroyEvent& event);

    KelvoDia1Frame& m_frame;
    int m_mins = 15;
    pxc::ClusterGraph m_graph;
    pxc::TemperatureSuggestion m_suggestion;
    pxc::StableClusters m_stable;
    bool m_showStable = false;
    bool m_logarithmic = false;
    mpScaleLogY* m_logScale = nullptr;   // owned by the plot
    DiagramLogLayer* m_logPoints = nullptr;
    mpMarkerX* m_marker = nullptr;
    ClusterGraphFrame* m_graphFrame = nullptr;  // a child of the diagram window
};
