#pragma once
// How many clusters share a dot of the diagram: clusters of one temperature with the
// same size are drawn on one spot, so each spot of two or more clusters is marked with
// its count ("x3") beside the dot. Each distinct (temperature, size) is counted once
// as the records are read, so drawing stays quick for runs of many clusters. Follows
// the linear or logarithmic cluster-size axis, whichever points layer is shown.
#include <vector>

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

private:
    std::vector<pxc::ClusterSizeSpot> m_spots;
    const mpLayer* m_linearPoints;
};
