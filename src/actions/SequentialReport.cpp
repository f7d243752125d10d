/*
 * Writes the PDF report of a sequential run in two stages: the experiment's method, run state and
 * tree are checked, then the target is checked and the report written. A caller that has examined
 * the tree can enter at the second stage. A refusal returns early with ok still false.
 */
#include "actions/SequentialReport.h"

#include "engine/EscapedText.h"
#include "files/ExperimentFile.h"
#include "files/OutputTarget.h"
#include "files/RunLock.h"
#include "files/TreeModel.h"

namespace pxc {

ReportOutcome reportExperiment(const ReportOrder& order) {
    ReportOutcome outcome;
    const std::string& path = order.experimentPath;
    ExperimentInput input;
    if (!readExperimentFile(path, input, nullptr, outcome.error)) return outcome;
    if (input.method != Method::Sequential) {
        outcome.error = path + ": line 15 names " + quotedExcerpt(input.methodLine) + ", not \"" + kMethodSc + "\"";
        return outcome;
    }
    // A tree still being written is no fault of the file.
    outcome.error = runGoingOnProblem(path);
    if (!outcome.error.empty()) return outcome;
    // A tree that is malformed or lacks children's records is no result to report.
    TreeModel tree;
    // The records are loaded before children are looked up among them, and problem() is asked
    // after both so that a fault from either step counts.
    tree.FillTreeArray(path);
    tree.FindChildren();
    if (!tree.problem().empty()) {
        outcome.error = path + ": " + tree.problem() + "; no report written";
        return outcome;
    }
    return writeReportOf(order);
}

ReportOutcome writeReportOf(const ReportOrder& order) {
    ReportOutcome outcome;
    const std::string& path = order.experimentPath;
    // The report's path derives from the experiment's, so a refusal advises renaming that file.
    outcome.error = outputTargetProblem({sequentialReportPath(path), OutputKind::Pdf, order.force,
                                         experimentInputs(path), "rename the experiment file"});
    if (!outcome.error.empty()) return outcome;
    outcome.written = writeSequentialReport(path);
    outcome.ok = outcome.written.ok;
    outcome.error = outcome.written.error;
    return outcome;
}

}  // namespace pxc
