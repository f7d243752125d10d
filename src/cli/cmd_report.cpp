/*
 * Has reportExperiment write the PDF for the one experiment named and prints where it went. A
 * failure ends the command with status 1, while a run without results is only remarked on.
 */
#include <iostream>

#include "actions/SequentialReport.h"
#include "cli/CommandLine.h"
#include "cli/CommandOutput.h"
#include "cli/commands.h"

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
    bool force = false;
    CommandRules rules("report", kReportUsage, "expected one experiment file");
    rules.options = {flagOption({"--force"}, force)};
    const CommandLine line = readCommandLine(args, rules);
    // Leaves before words[0] is used, which has no size check of its own.
    if (line.exitStatus) return *line.exitStatus;
    const Args& words = line.words;
    const ReportOutcome outcome = reportExperiment({words[0], force});
    if (!outcome.ok) {
        printProblem("report", outcome.error);
        return 1;
    }
    // Line number 0 stands for no results line found. The report has been written all the same, so
    // this is a remark and the status stays 0.
    if (outcome.written.resultsLine == 0)
        printProblem("report", words[0] + " has no \"[Results]\" line; the result table is empty");
    printLine("Report: " + outcome.written.reportPath);
    return 0;
}

}  // namespace pxc::cli
