/*
 * Counts the points of each cluster, gives colours to those with at least mins points, then looks
 * up each point's colour in input order.
 */
#include "files/MapClusters.h"

#include <map>

namespace pxc {

MapClusters groupForMap(const std::vector<long long>& clusterOfPoint, int mins) {
    MapClusters result;
    result.clusterOfPoint = clusterOfPoint;
    std::map<long long, int> sizes;  // ordered by number
    for (long long c : clusterOfPoint)
        if (c != 0) ++sizes[c];
    std::map<long long, int> colourOf;
    for (const auto& [cluster, size] : sizes) {
        if (size >= mins) {
            const int colour = static_cast<int>(result.coloured.size());
            result.coloured.push_back({cluster, size, colour});
            colourOf[cluster] = colour;
        } else {
            ++result.smallClusters;
        }
    }
    result.colourOfPoint.reserve(clusterOfPoint.size());
    // With mins 2, the clusters 7, 7, 3, 0 become colours 0, 0, -1, -1: one small cluster and two
    // grey points.
    for (long long c : clusterOfPoint) {
        const auto found = c != 0 ? colourOf.find(c) : colourOf.end();
        result.colourOfPoint.push_back(found != colourOf.end() ? found->second : -1);
        if (found == colourOf.end()) ++result.greyPoints;
    }
    return result;
}

}  // namespace pxc
