#include "actions/PointsMatrix.h"

namespace pxc {

namespace {

std::string outputPath(const PointsMatrixOrder& order) {
    return order.matrixPath.empty() ? defaultDistancesPath(order.pointsPath) : order.matrixPath;
}

PointsMatrixOutcome writeChecked(const PointsMatrixOrder& order, PointsTable points) {
    PointsMatrixOutcome outcome;
    outcome.matrixPath = outputPath(order);
    outcome.items = points.table.items;
    outcome.features = points.table.features;
    PointsDistancesResult written =
        writePointsDistances(order.pointsPath, std::move(points), outcome.matrixPath, order.request);
    outcome.ok = written.ok;
    outcome.error = std::move(written.error);
    outcome.zeroPairs = std::move(written.zeroPairs);
    return outcome;
}

}  // namespace

std::string pointsMatrixRefusal(const PointsMatrixOrder& order) {
    std::vector<OutputInput> inputs{{order.pointsPath, "the points file"}};
    inputs.insert(inputs.end(), order.otherInputs.begin(), order.otherInputs.end());
    return outputTargetProblem({outputPath(order), OutputKind::Matrix, order.force, inputs, order.otherFile});
}

PointsMatrixOutcome writePointsMatrix(const PointsMatrixOrder& order) {
    PointsMatrixOutcome outcome;
    outcome.matrixPath = outputPath(order);
    outcome.error = pointsMatrixRefusal(order);
    if (!outcome.error.empty()) return outcome;
    PointsTable points;
    if (!readPointsFile(order.pointsPath, order.reading, points, outcome.refused)) {
        outcome.tableRefused = true;
        outcome.error = outcome.refused.text(order.pointsPath);
        return outcome;
    }
    return writeChecked(order, std::move(points));
}

PointsMatrixOutcome writeTableMatrix(const PointsMatrixOrder& order, PointsTable points) {
    PointsMatrixOutcome outcome;
    outcome.matrixPath = outputPath(order);
    outcome.error = pointsMatrixRefusal(order);
    if (!outcome.error.empty()) return outcome;
    return writeChecked(order, std::move(points));
}

}  // namespace pxc
