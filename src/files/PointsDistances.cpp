#include "files/PointsDistances.h"

namespace pxc {

PointsDistancesResult writePointsDistances(const std::string& pointsPath, PointsTable points,
                                           const std::string& matrixPath, const PointsDistancesRequest& request) {
    PointsDistancesResult result;
    if (request.standardize) standardizeColumns(points.table);
    const DistanceRows rows(points.table, request.metric);
    if (rows.undefinedItem() >= 0) {
        PointsError undefined;
        undefined.line = points.itemLines[rows.undefinedItem()];
        undefined.message = std::string(request.metric == DistanceMetric::Cosine
                                            ? "all features are 0"
                                            : "all features are equal") +
                            (request.standardize ? " after standardising" : "") + ", so the " +
                            distanceMetricName(request.metric) + " distance of this item is undefined";
        result.error = undefined.text(pointsPath);
        return result;
    }
    const DistanceWriteResult written = writeDistanceMatrix(matrixPath, rows, request.write);
    if (written.item >= 0) {
        PointsError overflow;
        overflow.line = points.itemLines[written.item];
        overflow.message = "the distance to the item on line " +
                           std::to_string(points.itemLines[written.otherItem]) +
                           " is too large for a double (features too large for this metric)";
        result.error = overflow.text(pointsPath);
        return result;
    }
    result.ok = written.ok;
    result.error = written.error;
    result.zeroPairs = written.zeroPairs;
    return result;
}

}  // namespace pxc
