#pragma once
// The diagram's points on a logarithmic cluster-size axis: y is log10 of the size,
// and sizes of 0 (labels absent at a temperature) are left out; each distinct point
// once (see ClusterSizeData::spots). Reads the data set
// of the linear layer, which lives in the same plot window.
#include "files/ClusterSizeData.h"
#include "plot/mpFXY.h"

class DiagramLogLayer : public mpFXY {
public:
    explicit DiagramLogLayer(const pxc::ClusterSizeData& data);

    double GetMinX() override { return m_data.GetMinX(); }
    double GetMaxX() override { return m_data.GetMaxX(); }
    // From size 1 (log 0) to the largest size.
    double GetMinY() override { return 0.0; }
    double GetMaxY() override;

    void Rewind() override { m_next = 0; }
    bool GetNextXY(double& x, double& y) override;

private:
    const pxc::ClusterSizeData& m_data;
    std::size_t m_next = 0;
};
