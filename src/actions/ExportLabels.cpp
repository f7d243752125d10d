/*
 * Writes one cluster number per point as CSV, from a tree's leaves, from one temperature or from
 * the stable clusters across temperatures. exportLabels reads the experiment, settles which of the
 * three is wanted, passes the output name through the check and only then computes the clusters
 * and replaces the file. Every early return carries a status and a reason, and Written is set only
 * after the file has been replaced.
 */
#include "actions/ExportLabels.h"

#include <algorithm>

#include "actions/ListedTemperature.h"
#include "files/ExperimentResults.h"
#include "files/OutputTarget.h"
#include "files/ParameterSet.h"
#include "files/ReplacingFile.h"
#include "files/RunLock.h"
#include "files/StableClusters.h"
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
    // The run check comes before the file is read again, so that records still being added are not
    // taken for the whole tree.
    error = runGoingOnProblem(path);
    if (!error.empty()) return false;
    std::string text;
    if (!readTextFile(path, text, error)) return false;
    // An order without a size carries -1, which becomes 1 here, as does 0.
    if (treeLeafClusters(text, std::max(1, minSize), clusters, error)) return true;
    error = path + ": " + error;
    return false;
}

// The clusters of one temperature, or the stable clusters across temperatures (of at
// least the experiment's mins points, then of at least `minSize` when it is given).
bool spmcClusters(const std::string& path, const ExperimentInput& input, const ClusterSizeData& data,
                  std::optional<std::size_t> column, int minSize, PointClusters& clusters, std::string& error) {
    long mins = 0;
    // The experiment's mins is parsed only where it is used: with a temperature and a size of 5
    // given, an unreadable mins does not stop the export.
    if ((minSize < 0 || !column) && !parseInteger(input.params[P_mins], mins)) {
        error = path + ": line 3 (mins) is not a whole number: '" + input.params[P_mins] + "'";
        return false;
    }
    if (!column) {
        const StableClusters stable = selectStableClusters(data, static_cast<int>(mins));
        clusters.assign(stable.clusterOf.begin(), stable.clusterOf.end());
        // Clusters are numbered from 1, hence the c - 1. Points of a cluster that is too small go
        // to 0 and the others keep their numbers: sizes 40, 3 and 20 with a minimum of 10 leave 1,
        // 0 and 3.
        for (long long& c : clusters)
            if (c > 0 && stable.clusters[static_cast<std::size_t>(c - 1)].size < minSize) c = 0;
        return true;
    }
    // A given size replaces the experiment's mins altogether, even when it is smaller.
    if (minSize >= 0) mins = minSize;
    if (temperatureClusters(data, *column, static_cast<int>(mins), clusters, error)) return true;
    error = path + ": " + error;
    return false;
}

}  // namespace

LabelsOutcome exportLabels(const LabelsOrder& order) {
    const std::string& path = order.experimentPath;
    ExperimentInput input;
    std::string error;
    ExperimentFileText file;
    if (!file.read(path, input, error)) return failed(Status::Failed, error);
    // A named temperature wins over the stable clusters when an order asks for both.
    LabelsRequest request{path, "", order.minSize, order.stable && !order.temperature};
    ClusterSizeData data;
    std::optional<std::size_t> column;  // none: the stable clusters across temperatures
    if (input.method == Method::Sequential) {
        if (order.temperature || order.stable)
            return failed(Status::SequentialTakesNoTemperature,
                          path + " holds a sequential run, which has no temperature to choose");
    } else {
        // The results are taken from the text read above, so input lines and records come from the
        // same reading.
        if (!readSpmcResultsOf(path, file, input, data, error)) return failed(Status::Failed, error);
        if (!order.temperature && !order.stable) {
            LabelsOutcome outcome = failed(Status::TemperatureNeeded, path + ": a superparamagnetic run needs a temperature");
            outcome.temperatures = data.temperatures();
            return outcome;
        }
        if (order.temperature) {
            const int index = findListedTemperature(data, *order.temperature);
            if (index < 0) {
                LabelsOutcome outcome = failed(Status::NoSuchTemperature,
                                               path + ": the run holds no temperature '" + *order.temperature + "'");
                outcome.temperatures = data.temperatures();
                return outcome;
            }
            column = static_cast<std::size_t>(index);
            // The request carries the listed text and not the user's, so 0.05 and 0.050000 lead to
            // the same default name.
            request.temperatureText = data.temperatures()[*column];
        }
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
    // The file is replaced only when the clusters were found. If either step fails, its reason is
    // in the outcome and the status is still Failed.
    if (!found || !replaceFileContents(outcome.outputPath, clusterLabelsCsv(clusters), outcome.error))
        return outcome;
    outcome.status = Status::Written;
    return outcome;
}

}  // namespace pxc
