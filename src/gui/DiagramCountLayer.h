#pragma once
// How many clusters share a dot of the diagram: clusters of one temperature with the
// same size are drawn on one spot, so each spot of two or more clusters is marked with
// its count ("x3") beside the dot. Each distinct (temperature, size) is counted once
// as the records are read, so drawing stays quick for runs of many clusters. Follows
// the linear or logarithmic cluster-size axis, whichever points layer is shown.
// A count goes right, left, above or below its dot, wherever it covers no dot, no other
// count and nothing outside the plot area; where none of these is free it is left out,
// and the coordinates box names the count of the dot under the mouse.
#include <vector>

#include <wx/string.h>

#include "files/ClusterSizeData.h"
#include "plot/mpLayer.h"

class DiagramCountLayer : public mpLayer {
public:
    // `linearPoints` is the data set's own layer: while it is hidden the diagram shows
    // log10 of the sizes.
    DiagramCountLayer(const pxc::ClusterSizeData& data, const mpLayer* linearPoints);

    // Marks only: the bounds are the points layer's.
    bool HasBBox() override { return false; }
    void Plot(wxDC& dc, mpWindow& w) override;

    // The spots of two or more clusters.
    const std::vector<pxc::ClusterSizeSpot>& Spots() const { return m_spots; }

    struct Label {
        wxString text;
        wxRect box;
    };
    // Where the counts go on a surface drawn with `dc`'s font (the layer's own font is
    // set on it): each at the first free place of right, left, above, below its dot.
    std::vector<Label> PlaceLabels(wxDC& dc, mpWindow& w) const;

    // "3 clusters of size 75" for the shared dot at pixel `point`, empty elsewhere.
    wxString CountAt(mpWindow& w, const wxPoint& point) const;

private:
    bool Logarithmic() const;
    // The pixel of a dot at (temperature, size) on the current axis.
    wxPoint Pixel(mpWindow& w, double temperature, double size) const;

    std::vector<pxc::ClusterSizeSpot> m_spots;
    // Every distinct (temperature, size) drawn, so that counts cover no dot.
    std::vector<pxc::ClusterSizeSpot> m_dots;
    const mpLayer* m_linearPoints;
};
