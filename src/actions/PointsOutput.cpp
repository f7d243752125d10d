/*
 * Guards the output path and then supplies the table, so that a refused path costs no read and
 * leaves a table handed in unmoved.
 */
#include "actions/PointsOutput.h"

#include <utility>

namespace pxc {

std::string pointsOutputRefusal(const PointsOutputOrder& order, OutputKind kind, const std::string& outputPath) {
    // The table leads the list, so the check covers it along with the other inputs.
    std::vector<OutputInput> inputs{{order.pointsPath, order.tableRole}};
    inputs.insert(inputs.end(), order.otherInputs.begin(), order.otherInputs.end());
    return outputTargetProblem({outputPath, kind, order.force, inputs, order.otherFile});
}

bool takePointsTable(const PointsOutputOrder& order, OutputKind kind, const std::string& outputPath,
                     PointsTable* given, PointsTable& points, PointsOutputOutcome& outcome) {
    outcome.error = pointsOutputRefusal(order, kind, outputPath);
    if (!outcome.error.empty()) return false;
    if (given != nullptr) {
        points = std::move(*given);
    } else if (!readPointsFile(order.pointsPath, order.reading, points, outcome.refused)) {
        outcome.tableRefused = true;
        outcome.error = outcome.refused.text(order.pointsPath);
        return false;
    }
    // Noted here because a caller may move the table on into its writer.
    outcome.items = points.table.items;
    outcome.features = points.table.features;
    return true;
}

}  // namespace pxc
