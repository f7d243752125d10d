/*
 * Turns an order for one temperature into its evaluation text and its PDF report.
 * evaluateExperiment reads the results and finds the column, then hands over to evaluateColumn,
 * which a caller with results already in memory enters directly. Both output names are checked
 * before anything is written, so a refusal of the second does not leave the first file behind.
 */
#include "actions/EvaluateTemperature.h"

#include "actions/ListedTemperature.h"
#include "files/ExperimentResults.h"
#include "files/OutputTarget.h"

namespace pxc {

EvaluateTemperatureOutcome evaluateExperiment(const EvaluateOrder& order) {
    EvaluateTemperatureOutcome outcome;
    ExperimentInput input;
    ClusterSizeData data;
    if (!readSpmcResults(order.experimentPath, input, data, outcome.error)) return outcome;
    int index = -1;
    if (order.temperature) index = findListedTemperature(data, *order.temperature);
    // With no temperature named the index stays -1, so this branch serves both the plain listing
    // and a name the run does not hold.
    if (index < 0) {
        outcome.status = order.temperature ? EvaluateTemperatureOutcome::Status::NoSuchTemperature
                                           : EvaluateTemperatureOutcome::Status::Listed;
        outcome.temperatures = data.temperatures();
        return outcome;
    }
    return evaluateColumn(order, data, static_cast<std::size_t>(index));
}

EvaluateTemperatureOutcome evaluateColumn(const EvaluateOrder& order, const ClusterSizeData& data,
                                          std::size_t column) {
    EvaluateTemperatureOutcome outcome;
    const std::string& path = order.experimentPath;
    // Both names come from the experiment's: renaming it names other files.
    const std::vector<OutputInput> inputs = experimentInputs(path);
    const std::string otherFile = "rename the experiment file";
    outcome.error =
        outputTargetProblem({evaluationFilePath(path), OutputKind::EvaluationText, order.force, inputs, otherFile});
    // Asked only once the first name has passed, so the error keeps the first refusal.
    if (outcome.error.empty())
        outcome.error = outputTargetProblem(
            {evaluationReportPath(path, data.temperatures()[column]), OutputKind::Pdf, order.force, inputs, otherFile});
    if (!outcome.error.empty()) return outcome;
    outcome.written = evaluateAndReport(data, path, column, order.mode);
    outcome.status = EvaluateTemperatureOutcome::Status::Written;
    return outcome;
}

}  // namespace pxc
