/*
 * Draws the points of a map and its legend box into a plot window, both from the same grouped
 * clusters, so a colour number means the same palette entry in each. MapPointsLayer fixes its
 * bounds once from the coordinates, while the clusters can be replaced later, since each paint
 * reads them anew. Plot chooses by point count between one drawing call per point and one painted
 * image. Both ways go over the points twice, and a point without a colour entry counts as grey.
 */
#include "gui/MapLayers.h"

#include <algorithm>
#include <cmath>

#include <wx/bitmap.h>
#include <wx/image.h>

#include "plot/mpWindow.h"

namespace {

// Okabe and Ito's palette for colour-blind readers, black last.
const wxColour kPalette[] = {
    wxColour(230, 159, 0),  wxColour(86, 180, 233), wxColour(0, 158, 115),  wxColour(240, 228, 66),
    wxColour(0, 114, 178),  wxColour(213, 94, 0),   wxColour(204, 121, 167), wxColour(0, 0, 0),
};
constexpr int kPaletteSize = sizeof kPalette / sizeof kPalette[0];
constexpr int kPadding = 6;
constexpr int kEdgeMargin = 4;

}  // namespace

// The index must not be negative, as the remainder would then point before the array. Index 9
// gives 9 % 8 = 1, the second colour.
wxColour MapPaletteColour(int index) { return kPalette[index % kPaletteSize]; }

wxColour MapGrey() { return wxColour(185, 185, 185); }

// The shape changes once per full round of colours: 0 to 7 are circles, 8 to 15 squares. From 32
// on the pairs repeat, as 32 / 8 = 4 and 4 % 4 = 0. The cast relies on the order of the MapMark
// values.
MapMark MapMarkShape(int index) { return static_cast<MapMark>((index / kPaletteSize) % 4); }

void DrawMapMark(wxDC& dc, const wxPoint& c, int colour, int size) {
    const wxColour fill = colour < 0 ? MapGrey() : MapPaletteColour(colour);
    // A dark rim keeps light colours (yellow) visible on white.
    dc.SetPen(wxPen(colour < 0 ? fill : wxColour(60, 60, 60), 1));
    dc.SetBrush(wxBrush(fill));
    // Rounded down: size 7 gives r = 3, so a box starting at c - 3 has c as its middle pixel.
    const int r = size / 2;
    // The sign is tested first, so grey is a circle and no negative number reaches MapMarkShape.
    switch (colour < 0 ? MapMark::Circle : MapMarkShape(colour)) {
        case MapMark::Circle:
            dc.DrawEllipse(c.x - r, c.y - r, size, size);
            break;
        case MapMark::Square:
            dc.DrawRectangle(c.x - r, c.y - r, size, size);
            break;
        case MapMark::Triangle: {
            const wxPoint corners[3] = {{c.x, c.y - r - 1}, {c.x + r + 1, c.y + r}, {c.x - r - 1, c.y + r}};
            dc.DrawPolygon(3, corners);
            break;
        }
        case MapMark::Diamond: {
            const wxPoint corners[4] = {{c.x, c.y - r - 1}, {c.x + r + 1, c.y}, {c.x, c.y + r + 1}, {c.x - r - 1, c.y}};
            dc.DrawPolygon(4, corners);
            break;
        }
    }
}

// Both vectors must have the same length: PointCount goes by x, and y is read with the same index.
MapPointsLayer::MapPointsLayer(std::vector<double> x, std::vector<double> y)
    : m_x(std::move(x)), m_y(std::move(y)) {
    m_type = mpLAYER_PLOT;
    m_drawOutsideMargins = false;
    // Without points the default box of -1 to 1 stays, and the iterators below are not
    // dereferenced at the end of an empty vector.
    if (m_x.empty()) return;
    const auto [minX, maxX] = std::minmax_element(m_x.begin(), m_x.end());
    const auto [minY, maxY] = std::minmax_element(m_y.begin(), m_y.end());
    // Room around the points; a map without extent (one point, all points equal) still
    // gets a box.
    const double extent = std::max({*maxX - *minX, *maxY - *minY, 1e-12});
    // Both axes get 5 percent of the larger extent: x from 0 to 10 and y from 0 to 2 give 0.5, so
    // the box runs from -0.5 to 10.5 and from -0.5 to 2.5. When all points coincide, the added 1.0
    // makes the box about 2 wide and high.
    const double room = 0.05 * extent + (*maxX - *minX == 0 && *maxY - *minY == 0 ? 1.0 : 0.0);
    m_box[0] = *minX - room;
    m_box[1] = *maxX + room;
    m_box[2] = *minY - room;
    m_box[3] = *maxY + room;
}

void MapPointsLayer::PlotRaster(wxDC& dc, mpWindow& w) {
    const wxRect area = w.GetPlotArea();
    if (area.width <= 0 || area.height <= 0) return;
    wxImage image(area.width, area.height);
    // Creates the alpha bytes; without this call GetAlpha would return null.
    image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    std::fill(alpha, alpha + static_cast<std::size_t>(area.width) * area.height, 0);  // see-through
    // The palette's bytes, grey last: no colour object is made per point.
    unsigned char bytes[kPaletteSize + 1][3];
    for (int c = 0; c <= kPaletteSize; ++c) {
        const wxColour colour = c < kPaletteSize ? kPalette[c] : MapGrey();
        bytes[c][0] = colour.Red();
        bytes[c][1] = colour.Green();
        bytes[c][2] = colour.Blue();
    }
    const auto paint = [&](bool coloured) {
        for (int i = 0; i < PointCount(); ++i) {
            const int colour = i < static_cast<int>(m_clusters.colourOfPoint.size()) ? m_clusters.colourOfPoint[i] : -1;
            if ((colour >= 0) != coloured) continue;
            // The plot area's origin is subtracted to get image coordinates. kRasterDot / 2 is 1,
            // so a point at column 10 fills columns 9 to 11.
            const int left = w.x2p(m_x[i]) - area.x - kRasterDot / 2;
            const int top = w.y2p(m_y[i]) - area.y - kRasterDot / 2;
            // Skips squares wholly outside: left = -3 covers columns -3 to -1, while left = -2
            // still reaches column 0. The loop limits below cut off what sticks out, so nothing is
            // written outside the buffers.
            if (left <= -kRasterDot || top <= -kRasterDot || left >= area.width || top >= area.height) continue;
            const unsigned char* fill = bytes[colour < 0 ? kPaletteSize : colour % kPaletteSize];
            for (int y = std::max(top, 0); y < std::min(top + kRasterDot, area.height); ++y) {
                for (int x = std::max(left, 0); x < std::min(left + kRasterDot, area.width); ++x) {
                    const std::size_t at = static_cast<std::size_t>(y) * area.width + x;
                    std::copy(fill, fill + 3, rgb + 3 * at);
                    alpha[at] = 255;
                }
            }
        }
    };
    // Grey points first, so the clusters are painted over the noise.
    paint(false);
    paint(true);
    dc.DrawBitmap(wxBitmap(image), area.x, area.y, true);
}

void MapPointsLayer::Plot(wxDC& dc, mpWindow& w) {
    if (PointCount() >= kRasterFrom) {
        PlotRaster(dc, w);
        return;
    }
    // Marks at the edge can reach past the plot area. The clipping is removed again at the end, so
    // it does not cut what is drawn later on the same dc.
    ClipToPlotArea(dc, w);
    const auto draw = [&](bool coloured) {
        for (int i = 0; i < PointCount(); ++i) {
            const int colour = i < static_cast<int>(m_clusters.colourOfPoint.size()) ? m_clusters.colourOfPoint[i] : -1;
            if ((colour >= 0) != coloured) continue;
            DrawMapMark(dc, wxPoint(w.x2p(m_x[i]), w.y2p(m_y[i])), colour, coloured ? kDotSize : kDotSize - 2);
        }
    };
    // Grey points first, so the clusters are drawn over the noise.
    draw(false);
    draw(true);
    dc.DestroyClippingRegion();
}

int MapPointsLayer::PointNear(const mpWindow& w, const wxPoint& pixel, int radius) const {
    int best = -1;
    // Squared distances are compared, which needs no root. With radius 6 the limit is 36: offsets
    // 4 and 4 give 32 and count, 5 and 4 give 41 and do not.
    long bestDistance = static_cast<long>(radius) * radius;
    for (int i = 0; i < PointCount(); ++i) {
        const long dx = w.x2p(m_x[i]) - pixel.x;
        const long dy = w.y2p(m_y[i]) - pixel.y;
        const long distance = dx * dx + dy * dy;
        // Equality lets a point exactly on the radius count, and among equally near points the one
        // with the highest index wins.
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

MapLegendLayer::MapLegendLayer() : mpInfoLayer(wxRect(70, 3, 10, 10), *wxWHITE_BRUSH) {
    m_pen = *wxBLACK_PEN;
}

// m_lines and m_colours are filled in step, since Plot reads both with one index. The mins value
// appears only in the text and filters nothing here.
void MapLegendLayer::SetContent(const wxString& caption, const pxc::MapClusters& clusters, int mins) {
    m_lines = {caption};
    m_colours = {-2};
    for (const pxc::MapLegendEntry& e : clusters.coloured) {
        m_lines.push_back(wxString::Format("Cluster %lld: %d point%s", e.cluster, e.size, e.size == 1 ? "" : "s"));
        m_colours.push_back(e.colour);
    }
    if (clusters.greyPoints > 0) {
        wxString text = wxString::Format("%d point%s", clusters.greyPoints, clusters.greyPoints == 1 ? "" : "s");
        if (clusters.smallClusters > 0)
            text += wxString::Format(" in %d cluster%s of fewer than %d", clusters.smallClusters,
                                     clusters.smallClusters == 1 ? "" : "s", mins);
        m_lines.push_back(text);
        m_colours.push_back(-1);
    }
}

void MapLegendLayer::Plot(wxDC& dc, mpWindow& w) {
    // The font comes before any measuring, because the line height and text widths below depend on
    // it. The box is sized anew in each paint for the dc in use.
    dc.SetFont(m_font.IsOk() ? m_font : *wxNORMAL_FONT);
    const int lineHeight = std::max(dc.GetCharHeight(), MapPointsLayer::kDotSize) + 2;
    const int markRoom = MapPointsLayer::kDotSize + 6;
    int width = 0;
    for (std::size_t k = 0; k < m_lines.size(); ++k)
        width = std::max(width, dc.GetTextExtent(m_lines[k]).x + (m_colours[k] == -2 ? 0 : markRoom));
    // Never against the window's edge: a frame of white between it and the border.
    const wxRect box = PlaceBox(w, wxSize(width + 2 * kPadding, static_cast<int>(m_lines.size()) * lineHeight + 2 * kPadding),
                                kEdgeMargin);
    dc.SetPen(m_pen);
    dc.SetBrush(m_brush);
    dc.DrawRectangle(box);
    dc.SetTextForeground(*wxBLACK);
    int top = box.y + kPadding;
    for (std::size_t k = 0; k < m_lines.size(); ++k) {
        int left = box.x + kPadding;
        if (m_colours[k] != -2) {
            DrawMapMark(dc, wxPoint(left + MapPointsLayer::kDotSize / 2, top + lineHeight / 2), m_colours[k],
                        MapPointsLayer::kDotSize);
            left += markRoom;
        }
        // Centres the text within the line, which can be higher than the characters when the mark
        // is the taller of the two.
        dc.DrawText(m_lines[k], left, top + (lineHeight - dc.GetCharHeight()) / 2);
        top += lineHeight;
    }
}
