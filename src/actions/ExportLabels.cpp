#include "actions/ExportLabels.h"

#include <algorithm>

#include "actions/ListedTemperature.h"
#include "files/ExperimentResults.h"
#include "files/OutputTarget.h"
#include "files/ParameterSet.h"
#include "files/ReplacingFile.h"
#include "files/RunLock.h"
#include "files/TextFile.h"

namespace pxc {

namespace {

using Status = LabelsOutcome::Status;

LabelsOutcome failed(Status status, std::string error) {
    LabelsOutcome outcome;
    outcome.status = status;
    outcome.error = std::move(error);
    return outcome;
}

// The leaf of every point, read from the file under no run.
bool sequentialClusters(const std::string& path, int minSize, PointClusters& clusters, std::string& error) {
    error = runGoingOnProblem(path);
    if (!error.empty()) return false;
    std::string text;
    if (!readTextFile(path, text, error)) return false;
    if (treeLeafClusters(text, std::max(1, minSize), clusters, error)) return true;
    error = path + ": " + error;
    return false;
}

bool spmcClusters(const std::string& path, const ExperimentInput& input, const ClusterSizeData& data,
                  std::size_t column, int minSize, PointClusters& clusters, std::string& error) {
    long mins = minSize;
    if (mins < 0 && !parseInteger(input.params[P_mins], mins)) {
        error = path + ": line 3 (mins) is not a whole number: '" + input.params[P_mins] + "'";
        return false;
    }
    if (temperatureClusters(data, column, static_cast<int>(mins), clusters, error)) return true;
    error = path + ": " + error;
    return false;
}

}  // namespace

LabelsOutcome exportLabels(const LabelsOrder& order) {
    const std::string& path = order.experimentPath;
    ExperimentInput input;
    std::string error;
    if (!readExperimentFile(path, input, nullptr, error)) return failed(Status::Failed, error);
    LabelsRequest request{path, "", order.minSize};
    ClusterSizeData data;
    std::size_t column = 0;
    if (input.method == Method::Sequential) {
        if (order.temperature)
            return failed(Status::SequentialTakesNoTemperature,
                          path + " holds a sequential run, which has no temperature to choose");
    } else {
        if (!readSpmcResultsOf(path, input, data, error)) return failed(Status::Failed, error);
        if (!order.temperature) {
            LabelsOutcome outcome = failed(Status::TemperatureNeeded, path + ": a superparamagnetic run needs a temperature");
            outcome.temperatures = data.temperatures();
            return outcome;
        }
        const int index = findListedTemperature(data, *order.temperature);
        if (index < 0) {
            LabelsOutcome outcome =
                failed(Status::NoSuchTemperature, path + ": the run holds no temperature '" + *order.temperature + "'");
            outcome.temperatures = data.temperatures();
            return outcome;
        }
        column = static_cast<std::size_t>(index);
        request.temperatureText = data.temperatures()[column];
    }
    LabelsOutcome outcome;
    outcome.outputPath = order.output.empty() ? defaultLabelsPath(request) : order.output;
    outcome.error = outputTargetProblem(
        {outcome.outputPath, OutputKind::LabelsCsv, order.force, experimentInputs(path), order.otherFile});
    if (!outcome.error.empty()) return outcome;
    PointClusters clusters;
    const bool found = input.method == Method::Sequential
                           ? sequentialClusters(path, order.minSize, clusters, outcome.error)
                           : spmcClusters(path, input, data, column, order.minSize, clusters, outcome.error);
    if (!found || !replaceFileContents(outcome.outputPath, clusterLabelsCsv(clusters), outcome.error))
        return outcome;
    outcome.status = Status::Written;
    return outcome;
}

}  // namespace pxc
