/*
 * Either lists a run's temperatures or evaluates one of them, depending on whether a temperature
 * was given. The action returns a status that the switch sorts: listing and the failures return
 * from there, and just a written evaluation goes on to the second half. That half reports the
 * evaluation file and the report separately, since each can fail without the other.
 */
#include <iostream>

#include "actions/EvaluateTemperature.h"
#include "cli/CommandLine.h"
#include "cli/CommandOutput.h"
#include "cli/commands.h"

namespace pxc::cli {

namespace {

const char* const kEvaluateUsage =
    "usage: pxc evaluate EXPERIMENT [TEMP] [--force]\n"
    "\n"
    "Evaluates one temperature of a superparamagnetic run, as \"Evaluate\" in the\n"
    "diagram window does for the first time: writes every cluster with its size and\n"
    "members to <stem>_evaluate.txt (replacing it) and the report <stem>_T<TEMP>.pdf,\n"
    "where <stem> is EXPERIMENT without its extension. For a run on more than 5000\n"
    "points (a neighbour graph) the report lists the cluster sizes, how many clusters\n"
    "have each and their numbers; the members are in the evaluation file. TEMP is a\n"
    "temperature as listed (e.g. 0.050000). Without TEMP the run's temperatures are\n"
    "listed.\n"
    "An existing file of either name that holds something else than an evaluation or a\n"
    "PDF is replaced only with --force; the experiment and its matrix never.\n"
    "Exit status: 0 done, 1 failed, 2 usage error.\n";

}  // namespace

int cmdEvaluate(const Args& args) {
    EvaluateOrder order;
    CommandRules rules("evaluate", kEvaluateUsage,
                       "expected an experiment file and optionally a temperature");
    rules.options = {flagOption({"--force"}, order.force)};
    // extraWord stays empty, so a third word is counted at the end and answered with the general
    // usage text.
    rules.maxWords = 2;
    const CommandLine line = readCommandLine(args, rules);
    if (line.exitStatus) return *line.exitStatus;
    order.experimentPath = line.words[0];
    // Left unset without a second word, which is how the action knows to list. The text is passed
    // on as typed, not turned into a number.
    if (line.words.size() > 1) order.temperature = line.words[1];
    const EvaluateTemperatureOutcome outcome = evaluateExperiment(order);
    using Status = EvaluateTemperatureOutcome::Status;
    switch (outcome.status) {
        case Status::Failed:
            printProblem("evaluate", outcome.error);
            return 1;
        case Status::Listed:
            listTemperatures(outcome.temperatures);
            return 0;
        case Status::NoSuchTemperature:
            // Dereferencing is right here because a temperature can be missing from the run only
            // if one was given.
            refuseTemperature("evaluate", *order.temperature, outcome.temperatures);
            return 1;
        // Leaves the switch, not the function.
        case Status::Written:
            break;
    }
    const EvaluateOutcome& written = outcome.written;
    // Turns to 1 if either file failed. With the evaluation file written and the report refused,
    // stdout names the first, stderr explains the second and the command returns 1.
    int status = 0;
    if (written.evaluationError.empty()) {
        printLine("Evaluation file: " + written.evaluationPath);
    } else {
        printProblem("evaluate", written.evaluationError);
        status = 1;
    }
    if (written.ok) {
        printLine("Report: " + written.reportPath);
    } else {
        printProblem("evaluate", written.error);
        status = 1;
    }
    return status;
}

}  // namespace pxc::cli
