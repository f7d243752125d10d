#pragma once
// One cluster number per point, in matrix row order, for use outside this program:
// for a superparamagnetic run the cluster numbers of the evaluation of one
// temperature, for a sequential run the number of the tree leaf holding the point.
// Written as CSV with the header "point,cluster".
#include <string>
#include <string_view>
#include <vector>

#include "files/ClusterSizeData.h"

namespace pxc {

// Cluster number of every point (index = point number - 1); 0 means none.
using PointClusters = std::vector<long long>;

// The clusters at temperature number `column` as the evaluation numbers them; points
// of clusters with fewer than `minSize` points get 0. False with `error` when a point
// has no label at that temperature (the results are incomplete).
bool temperatureClusters(const ClusterSizeData& data, std::size_t column, int minSize,
                         PointClusters& clusters, std::string& error);

// The leaf of the clustering tree holding each point, from the text of a sequential
// experiment; points of leaves with fewer than `minSize` points get 0. False with
// `error` when the file holds no tree, the tree is incomplete (a node without children
// lists no points), or a member line is not a list of point numbers of the root.
bool treeLeafClusters(std::string_view experimentText, int minSize, PointClusters& clusters,
                      std::string& error);

struct LabelsRequest {
    std::string experimentPath;
    std::string temperatureText;  // superparamagnetic: as listed ("0.050000"); sequential: empty
    int minSize = -1;             // -1: the experiment's mins (superparamagnetic), 1 (sequential)
    bool stable = false;          // superparamagnetic: the stable clusters across temperatures
};

// "point,cluster\n" and one line "point,cluster" per point.
std::string clusterLabelsCsv(const PointClusters& clusters);

// <stem>_labels_T<temperature>.csv and <stem>_labels.csv beside the experiment, where
// <stem> is its path without the extension of its name.
std::string temperatureLabelsPath(const std::string& experimentPath, const std::string& temperatureText);
std::string treeLabelsPath(const std::string& experimentPath);
// <stem>_labels_stable.csv: the stable clusters taken across temperatures.
std::string stableLabelsPath(const std::string& experimentPath);
// The one of the two that fits the request.
std::string defaultLabelsPath(const LabelsRequest& request);

}  // namespace pxc
