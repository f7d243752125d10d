#pragma once
// The clusters across temperatures: every cluster of at least mins points of every
// temperature as a circle (area by size) in its temperature's column, joined to the
// cluster of the previous temperature that holds most of its points. The suggested
// temperature is marked, and the stable clusters taken across temperatures can be
// ringed (View menu); the window scrolls and zooms, prints on one page, and a click
// on a cluster tells the diagram window to choose its temperature.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/print.h>
#include <wx/scrolwin.h>

#include "files/ClusterGraph.h"
#include "files/ClusterGraphLayout.h"
#include "gui/WindowPrinting.h"

struct ClusterGraphContent {
    const pxc::ClusterGraph* graph = nullptr;   // outlives the window (its owner is the parent)
    std::vector<std::string> temperatures;      // texts of the columns
    int suggested = -1;                         // column of the suggested temperature, -1 none
    int mins = 0;
    std::string experimentPath;
    std::vector<int> stableNodes;               // nodes of the stable clusters over their temperatures
};

class ClusterGraphPanel : public wxScrolledWindow {
public:
    ClusterGraphPanel(wxWindow* parent, ClusterGraphContent content);

    // The whole picture in unscrolled coordinates at the current zoom.
    void Draw(wxDC& dc) const;
    wxSize PictureSize() const;
    // The node under a point of the picture, -1 when none.
    int NodeAt(const wxPoint& picturePoint) const;
    wxPoint NodeCentre(int node) const;

    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);
    int SelectedTemperature() const { return m_selected; }
    void SetSelectedTemperature(int column);
    bool ShowsStable() const { return m_showStable; }
    void SetShowStable(bool show);
    // Called with the node the user clicked.
    void SetOnSelect(std::function<void(int node)> onSelect) { m_onSelect = std::move(onSelect); }
    // A click at a point of the picture, as the mouse gives it.
    void ClickAt(const wxPoint& picturePoint);

    // What the tooltip of a node says: its temperature, size and the cluster it comes
    // from at the previous temperature.
    wxString NodeTip(int node) const;
    // The top of the columns, below the header and the temperature labels.
    int ColumnsTop() const { return m_top; }

private:
    static wxFont LabelFont();
    int ColumnWidth() const;
    int RowHeight() const;
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);

    ClusterGraphContent m_content;
    pxc::ClusterGraphLayout m_layout;
    int m_largest = 1;
    int m_top = 0;
    double m_zoom = 1.0;
    int m_selected = -1;
    bool m_showStable = false;
    std::function<void(int)> m_onSelect;
    int m_tipNode = -1;  // the node whose tooltip is shown
};

// The key to the picture, in the window's status bar.
extern const char* const kClusterGraphKey;

class ClusterGraphFrame : public wxFrame {
public:
    enum {
        ID_GRAPH_QUIT = 1310,
        ID_GRAPH_PRINT_PREVIEW = 1311,
        ID_GRAPH_PRINT = 1312,
        ID_GRAPH_ZOOM_IN = 1313,
        ID_GRAPH_ZOOM_OUT = 1314,
        ID_GRAPH_ZOOM_FIT = 1315,
        ID_GRAPH_STABLE = 1316,
    };

    ClusterGraphFrame(wxWindow* parent, ClusterGraphContent content);
    ClusterGraphPanel* panel() const { return m_panel; }
    // Rings the stable clusters (or not) and checks the View menu's entry.
    void ShowStable(bool show);
    // Called when the user switches the stable clusters in this window's View menu.
    void SetOnShowStable(std::function<void(bool)> onShowStable) { m_onShowStable = std::move(onShowStable); }

private:
    void OnZoom(wxCommandEvent& event);

    ClusterGraphPanel* m_panel = nullptr;
    std::unique_ptr<WindowPrinting> m_printing;
    std::function<void(bool)> m_onShowStable;
};

// The picture scaled onto one page.
class ClusterGraphPrintout : public wxPrintout {
public:
    static constexpr const char* kTitle = "Clusters across temperatures";
    explicit ClusterGraphPrintout(const ClusterGraphPanel* panel, const wxString& title = kTitle);
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

private:
    const ClusterGraphPanel* m_panel;
};
