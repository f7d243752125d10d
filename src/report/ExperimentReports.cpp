#include "report/ExperimentReports.h"

#include "report/KelvoPdfReport.h"

namespace pxc {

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
    // A failed evaluation file does not stop the report.
    writeEvaluationFile(outcome.evaluationPath, evaluation, mode, outcome.evaluationError);

    MyPdf report;
    report.WriteMyTitle("Superparamagnetic Clustering");
    report.WriteParameterTable(experimentPath);
    report.WriteResultTable(static_cast<int>(evaluation.clusters.size()), evaluation.clusters,
                            evaluation.temperatureText, outcome.evaluationPath);
    outcome.ok = report.SaveReport(outcome.reportPath);
    if (!outcome.ok) outcome.error = report.Error();
    return outcome;
}

SequentialReportOutcome writeSequentialReport(const std::string& experimentPath) {
    SequentialReportOutcome outcome;
    outcome.reportPath = sequentialReportPath(experimentPath);
    MyPdf report;
    report.WriteMyTitle("Sequential Clustering");
    report.WriteParameterTable(experimentPath);
    outcome.resultsLine = report.WriteResultTableFromFile(experimentPath);
    outcome.ok = report.SaveReport(outcome.reportPath);
    if (!outcome.ok) outcome.error = report.Error();
    return outcome;
}

}  // namespace pxc
