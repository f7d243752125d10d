#pragma once
// The plot layer of the cluster-size diagram: one point per distinct size line of a
// superparamagnetic run (x = temperature, y = cluster size), each drawn once however
// many clusters share it. The layer owns the run's
// records read back from the experiment file; the diagram window that created it
// reads its temperatures, summary and labels from here, never from another window.
#include <string>

#include "files/ClusterSizeData.h"
#include "plot/mpFXY.h"

class KelvoDataSet : public mpFXY {
public:
    explicit KelvoDataSet(const std::string& c_pathToFile);
    explicit KelvoDataSet(pxc::ClusterSizeData data);

    double GetMinX() override { return m_data.GetMinX(); }
    double GetMaxX() override { return m_data.GetMaxX(); }
    double GetMinY() override { return m_data.GetMinY(); }
    double GetMaxY() override { return m_data.GetMaxY(); }

    void Rewind() override { m_next = 0; }
    bool GetNextXY(double& x, double& y) override;

    const pxc::ClusterSizeData& data() const { return m_data; }

private:
    pxc::ClusterSizeData m_data;
    std::size_t m_next = 0;
};
