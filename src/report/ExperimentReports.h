#pragma once
// The two ways a report is produced: "Evaluate" of a superparamagnetic run (evaluation
// file and report of one temperature) and the report of a sequential run. The diagram
// window, the tree window and pxc call these, so all produce the same files.
#include <cstddef>
#include <string>

#include "files/ClusterSizeData.h"
#include "files/Evaluation.h"

namespace pxc {

struct EvaluateOutcome {
    bool ok = false;               // the report was written
    std::string evaluationPath;    // <stem>_evaluate.txt
    std::string reportPath;        // <stem>_T<temperature>.pdf
    std::string error;             // why the report was not written
    std::string evaluationError;   // why the evaluation file was not written (report still made)
};

// Evaluates temperature number `column` of `data`: writes the evaluation block
// (replacing the file or appending to it) and the report with the title
// "Superparamagnetic Clustering".
EvaluateOutcome evaluateAndReport(const ClusterSizeData& data, const std::string& experimentPath,
                                  std::size_t column, EvaluationFileMode mode);

struct SequentialReportOutcome {
    bool ok = false;
    std::string reportPath;  // <stem>.pdf
    int resultsLine = 0;     // 1-based line of "[Results]", 0 when none
    std::string error;
};

// Writes the report of a sequential run beside the experiment file, replacing an
// earlier one.
SequentialReportOutcome writeSequentialReport(const std::string& experimentPath);

}  // namespace pxc
