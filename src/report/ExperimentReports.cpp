#include "report/ExperimentReports.h"

#include "engine/clustering.h"
#include "files/OutputTarget.h"
#include "report/KelvoPdfReport.h"

namespace pxc {

namespace {

// Why `output` may not be written: it is the experiment or its matrix. Whichever
// window or command asks, an input is never replaced; the commands check the kind of
// an existing file before.
std::string inputRefusal(const std::string& output, const std::vector<OutputInput>& inputs) {
    return outputTargetProblem({output, OutputKind::Pdf, true, inputs, "rename the experiment file"});
}

}  // namespace

EvaluateOutcome evaluateAndReport(const ClusterSizeData& data, const std::string& experimentPath,
                                  std::size_t column, EvaluationFileMode mode) {
    EvaluateOutcome outcome;
    if (column >= data.temperatures().size()) {
        outcome.error = "the run holds no temperature number " + std::to_string(column + 1);
        return outcome;
    }
    const Evaluation evaluation = evaluateTemperature(data, column);
    outcome.evaluationPath = evaluationFilePath(experimentPath);
    outcome.reportPath = evaluationReportPath(experimentPath, evaluation.temperatureText);
    const std::vector<OutputInput> inputs = experimentInputs(experimentPath);
    // A failed evaluation file does not stop the report.
    outcome.evaluationError = inputRefusal(outcome.evaluationPath, inputs);
    if (outcome.evaluationError.empty())
        writeEvaluationFile(outcome.evaluationPath, evaluation, mode, outcome.evaluationError);
    outcome.error = inputRefusal(outcome.reportPath, inputs);
    if (!outcome.error.empty()) return outcome;

    MyPdf report;
    report.WriteMyTitle("Superparamagnetic Clustering");
    report.WriteParameterTable(experimentPath);
    // A matrix holds at most maxindex points: every cluster with its members. A run on
    // a neighbour graph of more points would fill thousands of pages with members that
    // nobody reads there: its report shows the sizes, the evaluation file the members.
    if (evaluation.points > maxindex)
        report.WriteClusterSizeTable(evaluation, outcome.evaluationPath);
    else
        report.WriteResultTable(static_cast<int>(evaluation.clusters.size()), evaluation.clusters,
                                evaluation.temperatureText, outcome.evaluationPath);
    outcome.ok = report.SaveReport(outcome.reportPath);
    if (!outcome.ok) outcome.error = report.Error();
    return outcome;
}

SequentialReportOutcome writeSequentialReport(const std::string& experimentPath) {
    SequentialReportOutcome outcome;
    outcome.reportPath = sequentialReportPath(experimentPath);
    outcome.error = inputRefusal(outcome.reportPath, experimentInputs(experimentPath));
    if (!outcome.error.empty()) return outcome;
    MyPdf report;
    report.WriteMyTitle("Sequential Clustering");
    report.WriteParameterTable(experimentPath);
    outcome.resultsLine = report.WriteResultTableFromFile(experimentPath);
    outcome.ok = report.SaveReport(outcome.reportPath);
    if (!outcome.ok) outcome.error = report.Error();
    return outcome;
}

}  // namespace pxc
