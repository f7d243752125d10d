// pxc run: runs the method of a freshly saved experiment file and appends its records,
// as Start in the desktop program does.
#include <iostream>
#include <optional>

#include "actions/RunExperiment.h"
#include "cli/CliProgress.h"
#include "cli/CommandLine.h"
#include "cli/RunInterrupt.h"
#include "cli/commands.h"
#include "engine/EscapedText.h"

namespace pxc::cli {

namespace {

const char* const kRunUsage =
    "usage: pxc run EXPERIMENT [--again] [-q]\n"
    "\n"
    "Runs the method named on line 15 of a freshly saved experiment file (superparamagnetic\n"
    "or sequential clustering) on its matrix and appends the result records to the file.\n"
    "A relative matrix path is looked up from the current folder, then from the\n"
    "experiment file's folder.\n"
    "\n"
    "  --again   the file already holds results: cut it back to its 16 input lines first\n"
    "  -q        no progress lines (one per temperature, on stderr)\n"
    "\n"
    "Ctrl-C (SIGINT) or SIGTERM stops the run before its next temperature or tree node\n"
    "and puts the experiment file back to its 16 input lines; a second one ends it at once.\n"
    "\n"
    "While it runs, the experiment is locked by the file EXPERIMENT.lock beside it (naming\n"
    "the process id and host): a second run or rewrite of it is refused, and the commands\n"
    "reading its results say that a run is going on. A lock left by a process of this\n"
    "host that has ended is taken over. A run whose file another program changes fails,\n"
    "and the file is left as it is.\n"
    "\n"
    "Exit status: 0 done, 1 experiment, parameters or matrix not usable, experiment being\n"
    "run by another process, or the run failed (the file is put back to its 16 input\n"
    "lines unless another program changed it), 2 usage error, 130 stopped by\n"
    "SIGINT, 143 stopped by SIGTERM.\n";

}  // namespace

int cmdRun(const Args& args) {
    bool again = false;
    bool quiet = false;
    CommandRules rules("run", kRunUsage, "expected one experiment file");
    rules.options = {flagOption({"--again"}, again),
                     flagOption({"-q", "--quiet"}, quiet)};
    rules.dashWords = DashWords::None;
    rules.extraWord = rules.wordsExpected;
    const CommandLine line = readCommandLine(args, rules);
    if (line.exitStatus) return *line.exitStatus;
    const std::string& experimentPath = line.words[0];

    CliProgress progress(std::cerr, quiet);
    RunExperimentInput input;
    input.experimentPath = experimentPath;
    input.again = again;
    ExperimentRun run;
    // From the start of the run on, a signal stops it at its next temperature or tree
    // node, and the file is cleaned up.
    std::optional<InterruptWatch> interrupts;
    const RunOutcome outcome = [&] {
        if (!run.prepare(input, progress)) return run.refused();
        interrupts.emplace();
        // Runs on neighbour graphs can be long: each temperature's line gives the time so far.
        if (run.onGraph()) progress.showElapsed();
        return run.run(progress);
    }();
    const std::string shownPath = escapeControlBytes(experimentPath);
    switch (outcome.end) {
        case RunEnd::Refused:
            // A matrix of too many points: the engine's message went to stderr already.
            if (!outcome.refusal.empty()) std::cerr << "pxc run: " << escapeControlBytesKeepingLines(outcome.refusal) << "\n";
            return 1;
        case RunEnd::Completed:
            if (!quiet) std::cerr << "pxc run: results appended to " << shownPath << "\n";
            return 0;
        case RunEnd::Changed:
            // Another program's content is not this run's to cut back; the engine said so.
            return 1;
        case RunEnd::Stopped: {
            const int signal = InterruptWatch::received();
            std::cerr << "pxc run: stopped by " << signalName(signal) << "; "
                      << (outcome.restored ? shownPath + " is back to its 16 input lines"
                                           : escapeControlBytes(outcome.restoreError))
                      << "\n";
            return 128 + signal;
        }
        case RunEnd::Failed:
            break;
    }
    if (outcome.threw) std::cerr << "pxc run: " << escapeControlBytesKeepingLines(outcome.failure) << "\n";
    if (outcome.restored) std::cerr << "pxc run: the run failed; " << shownPath << " is back to its 16 input lines\n";
    else std::cerr << "pxc run: the run failed; " << escapeControlBytes(outcome.restoreError) << "\n";
    return 1;
}

}  // namespace pxc::cli
