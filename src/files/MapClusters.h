#pragma once
// How the map of the points shows a clustering: clusters of at least `mins` points
// each get a colour of their own (in the order of their numbers), every other point
// is grey; the legend lists the coloured clusters with their sizes and sums up the
// rest.
#include <vector>

namespace pxc {

struct MapLegendEntry {
    long long cluster = 0;  // the cluster's number
    int size = 0;
    int colour = 0;         // index into the palette, in the order of the numbers
};

struct MapClusters {
    std::vector<long long> clusterOfPoint;  // 0: the point belongs to no cluster
    std::vector<int> colourOfPoint;         // -1: grey
    std::vector<MapLegendEntry> coloured;   // clusters of at least mins points, by number
    int smallClusters = 0;                  // clusters with fewer points
    int greyPoints = 0;                     // their points and those of no cluster
};

// `clusterOfPoint`: the cluster number of every point in matrix row order, 0 for none.
MapClusters groupForMap(const std::vector<long long>& clusterOfPoint, int mins);

}  // namespace pxc
