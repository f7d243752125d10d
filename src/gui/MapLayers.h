#pragma once
// The plot layers of the map window: the points, each a dot in its cluster's colour
// (grey for the small clusters), and the legend box. Maps of many points are painted
// as an image of small squares (see MapPointsLayer::kRasterFrom).
#include <vector>

#include <wx/colour.h>

#include "files/MapClusters.h"
#include "plot/mpInfoLayer.h"
#include "plot/mpLayer.h"

// The colour of palette entry `index`: eight colours that stay apart for colour-blind
// eyes, repeated with another mark shape (see MapMarkShape) beyond eight clusters.
wxColour MapPaletteColour(int index);
// The grey of the points of small clusters.
wxColour MapGrey();
enum class MapMark { Circle, Square, Triangle, Diamond };
MapMark MapMarkShape(int index);

class MapPointsLayer : public mpLayer {
public:
    MapPointsLayer(std::vector<double> x, std::vector<double> y);

    void SetClusters(const pxc::MapClusters& clusters) { m_clusters = clusters; }
    const pxc::MapClusters& Clusters() const { return m_clusters; }
    int PointCount() const { return static_cast<int>(m_x.size()); }
    double X(int point) const { return m_x[point]; }
    double Y(int point) const { return m_y[point]; }

    // The bounds hold every point with a little room, so dots at the edge are whole.
    double GetMinX() override { return m_box[0]; }
    double GetMaxX() override { return m_box[1]; }
    double GetMinY() override { return m_box[2]; }
    double GetMaxY() override { return m_box[3]; }
    void Plot(wxDC& dc, mpWindow& w) override;

    // The point (0-based) drawn nearest to a pixel of the window, within `radius`
    // pixels; -1 when there is none.
    int PointNear(const mpWindow& w, const wxPoint& pixel, int radius) const;

    static constexpr int kDotSize = 7;
    // From this many points on, a paint fills an image of the plot area, each point a
    // square of kRasterDot pixels, and draws it at once: its time grows with the points
    // by a few steps each (no drawing call per point), and unlike leaving points out no
    // point, however alone, goes missing.
    static constexpr int kRasterFrom = 20000;
    static constexpr int kRasterDot = 3;

private:
    void PlotRaster(wxDC& dc, mpWindow& w);

    std::vector<double> m_x, m_y;
    double m_box[4] = {-1, 1, -1, 1};
    pxc::MapClusters m_clusters;
};

// The legend: a caption line, one line per coloured cluster with its mark, a grey line
// for the rest. Drawn in the plot's top-right corner; the user can drag it away.
class MapLegendLayer : public mpInfoLayer {
public:
    MapLegendLayer();
    void SetContent(const wxString& caption, const pxc::MapClusters& clusters, int mins);
    // The lines as shown, caption first.
    const std::vector<wxString>& Lines() const { return m_lines; }
    void Plot(wxDC& dc, mpWindow& w) override;

private:
    std::vector<wxString> m_lines;
    std::vector<int> m_colours;  // per line: palette index, -1 grey, -2 none (caption)
};

// Draws one mark of palette entry `colour` (-1: grey) centred on a pixel.
void DrawMapMark(wxDC& dc, const wxPoint& centre, int colour, int size);
