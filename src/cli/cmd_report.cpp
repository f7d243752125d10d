#include <iostream>

#include "cli/OutputRefusal.h"
#include "cli/commands.h"
#include "engine/EscapedText.h"
#include "files/RunLock.h"
#include "files/TreeModel.h"
#include "files/ExperimentFile.h"
#include "report/ExperimentReports.h"

namespace pxc::cli {

namespace {
const char* const kReportUsage =
    "usage: pxc report EXPERIMENT [--force]\n"
    "\n"
    "Writes the PDF report of a sequential run beside the experiment file, as opening\n"
    "the tree window does: <stem>.pdf, where <stem> is EXPERIMENT without its\n"
    "extension, with the parameters and one table row per tree node. An earlier\n"
    "report of that name is replaced; a file of that name that is no PDF only with\n"
    "--force, and the experiment or its matrix never.\n"
    "Exit status: 0 written, 1 failed, 2 usage error.\n";
}

int cmdReport(const Args& args) {
    if (wantsHelp(args)) {
        std::cout << kReportUsage;
        return 0;
    }
    Args words = args;
    const bool force = takeFlag(words, "--force");
    if (words.size() != 1) {
        std::cerr << "pxc report: expected one experiment file\n\n" << kReportUsage;
        return 2;
    }
    const std::string& path = words[0];
    ExperimentInput input;
    std::string error;
    if (!readExperimentFile(path, input, nullptr, error)) {
        std::cerr << "pxc report: " << escapeControlBytes(error) << "\n";
        return 1;
    }
    if (input.method != Method::Sequential) {
        std::cerr << "pxc report: " << escapeControlBytes(path) << ": line 15 names "
                  << quotedExcerpt(input.methodLine) << ", not \"" << kMethodSc << "\"\n";
        return 1;
    }
    // A tree still being written is no fault of the file.
    error = runGoingOnProblem(path);
    if (!error.empty()) {
        std::cerr << "pxc report: " << escapeControlBytes(error) << "\n";
        return 1;
    }
    // A tree that is malformed or lacks children's records is no result to report.
    TreeModel tree;
    tree.FillTreeArray(path);
    tree.FindChildren();
    if (!tree.problem().empty()) {
        std::cerr << "pxc report: " << path << ": " << tree.problem() << "; no report written\n";
        return 1;
    }
    if (refuseOutput("report", {sequentialReportPath(path), OutputKind::Pdf, force, experimentInputs(path),
                                "rename the experiment file"}))
        return 1;
    const SequentialReportOutcome outcome = writeSequentialReport(path);
    if (!outcome.ok) {
        std::cerr << "pxc report: " << escapeControlBytes(outcome.error) << "\n";
        return 1;
    }
    if (outcome.resultsLine == 0)
        std::cerr << "pxc report: " << escapeControlBytes(path) << " has no \"[Results]\" line; the result table is empty\n";
    std::cout << "Report: " << outcome.reportPath << "\n";
    return 0;
}

}  // namespace pxc::cli
