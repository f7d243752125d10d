// pxc summary: one tab-separated line per experiment, for comparing the runs of a batch.
#include <iostream>
#include <limits>

#include "actions/ExperimentSummary.h"
#include "cli/CommandLine.h"
#include "cli/commands.h"
#include "engine/EscapedText.h"

namespace pxc::cli {

namespace {

const char* const kSummaryUsage =
    "usage: pxc summary EXPERIMENT...\n"
    "\n"
    "Prints a header and one tab-separated line per experiment, in the order given:\n"
    "file, method, the eleven parameters (by their pxc new option names), points,\n"
    "temperatures, the suggested temperature with its clusters and the points assigned\n"
    "to them (superparamagnetic runs), tree nodes and leaves (sequential runs), and the\n"
    "state: fresh (not run), complete, incomplete (why on stderr), being run (another\n"
    "process runs it now) or unreadable (why on stderr). Fields that do not apply are\n"
    "empty.\n"
    "Exit status: 0 every file read, 1 some file is no readable experiment, 2 usage error.\n";

}  // namespace

// Sends the table to standard output and the explanations to standard error, so the table can be
// redirected to a file without them mixed in.
int cmdSummary(const Args& args) {
    CommandRules rules("summary", kSummaryUsage, "expected one or more experiment files");
    // Lifts the limit on the number of words, as a batch may name many experiments.
    rules.maxWords = std::numeric_limits<std::size_t>::max();
    const CommandLine line = readCommandLine(args, rules);
    if (line.exitStatus) return *line.exitStatus;
    int status = 0;
    std::cout << summaryHeader() << "\n";
    // One bad file does not end the loop: its row is printed like the others, which keeps the rows
    // in step with the files named, and the next file follows.
    for (const std::string& path : line.words) {
        const ExperimentSummary summary = summarizeExperiment(path);
        std::cout << summaryLine(summary) << "\n";
        // The reader's message of an unreadable file names the file already.
        if (!summary.readable)
            std::cerr << "pxc summary: " << escapeControlBytes(summary.problem) << "\n";
        else if (summary.state == "incomplete")
            std::cerr << "pxc summary: " << escapeControlBytes(summary.path) << ": "
                      << escapeControlBytes(summary.problem) << "\n";
        // Once set, the 1 stays, so a single unreadable file among many shows in the exit status.
        // An incomplete experiment gets its reason on standard error but leaves the status alone,
        // since the file itself could be read.
        if (!summary.readable) status = 1;
    }
    return status;
}

}  // namespace pxc::cli
