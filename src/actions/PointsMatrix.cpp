/*
 * Turns a points table into a distance matrix file: both entry points meet in one routine, which
 * settles the path, has the output checked and the table obtained, and only then writes.
 */
#include "actions/PointsMatrix.h"

namespace pxc {

namespace {

std::string outputPath(const PointsMatrixOrder& order) {
    return order.matrixPath.empty() ? defaultDistancesPath(order.pointsPath) : order.matrixPath;
}

PointsMatrixOutcome writeMatrix(const PointsMatrixOrder& order, PointsTable* given) {
    PointsMatrixOutcome outcome;
    outcome.matrixPath = outputPath(order);
    PointsTable points;
    // On false the outcome already holds the error, and ok keeps its initial false.
    if (!takePointsTable(order, OutputKind::Matrix, outcome.matrixPath, given, points, outcome)) return outcome;
    PointsDistancesResult written =
        writePointsDistances(order.pointsPath, std::move(points), outcome.matrixPath, order.request);
    outcome.ok = written.ok;
    outcome.error = std::move(written.error);
    outcome.zeroPairs = std::move(written.zeroPairs);
    return outcome;
}

}  // namespace

std::string pointsMatrixRefusal(const PointsMatrixOrder& order) {
    return pointsOutputRefusal(order, OutputKind::Matrix, outputPath(order));
}

PointsMatrixOutcome writePointsMatrix(const PointsMatrixOrder& order) { return writeMatrix(order, nullptr); }

// The table is this function's own parameter, so writeMatrix may move its contents out through the
// pointer.
PointsMatrixOutcome writeTableMatrix(const PointsMatrixOrder& order, PointsTable points) {
    return writeMatrix(order, &points);
}

}  // namespace pxc
