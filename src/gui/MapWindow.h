#pragma once
// The map window: every point of an experiment's matrix as a dot where classical
// scaling places it, coloured by its cluster; a legend, the experiment's file or the
// point under the mouse in the status bar, and the plot window's zoom, fit, print,
// preview and screenshot.
// The map is computed once, when the window opens, and kept.
#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>

#include "engine/PointMap.h"
#include "gui/WindowPrinting.h"

class mpWindow;
class mpScaleX;
class mpScaleY;
class MapPointsLayer;
class MapLegendLayer;

class KelvoMapFrame : public wxFrame {
public:
    enum {
        ID_PRINT_PREVIEW = 1710,
        ID_PRINT = 1711,
        ID_SAVE_SCREENSHOT = 1712,
        ID_CLOSE = 1713,
    };

    struct Content {
        std::string experimentPath;
        pxc::PointMap map;
        wxString notice;  // the share held, and the symmetrisation when there was one
        int mins = 1;     // clusters with fewer points are grey
    };
    explicit KelvoMapFrame(Content content);

    // Colours the points: the cluster number of each (0: none), and the legend's caption.
    void ShowClusters(const std::vector<long long>& clusterOfPoint, const wxString& caption);

    mpWindow* plotWindow() const { return m_plot; }
    MapPointsLayer* pointsLayer() const { return m_points; }
    MapLegendLayer* legendLayer() const { return m_legend; }
    const std::string& experimentPath() const { return m_content.experimentPath; }
    // The status text of the point under a pixel of the plot ("" when none is near).
    wxString DescribePointAt(const wxPoint& pixel) const;

private:
    // Status bar fields as wide as their texts, so none is cut.
    void FitStatusTexts();
    void BuildMenus();
    void OnMotion(wxMouseEvent& event);
    void BuildPrinting();

    Content m_content;
    mpWindow* m_plot = nullptr;
    mpScaleX* m_scaleX = nullptr;
    mpScaleY* m_scaleY = nullptr;
    MapPointsLayer* m_points = nullptr;
    MapLegendLayer* m_legend = nullptr;
    std::unique_ptr<WindowPrinting> m_printing;
};
