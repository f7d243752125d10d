/*
 * Turns the words after pxc labels into one LabelsOrder, has exportLabels carry it out, and
 * translates the status that comes back into a message and an exit status. The option rules hold
 * references into the order, so readCommandLine fills in the options while it parses; the path and
 * the temperature are copied from the plain words afterwards. Whether a temperature was needed,
 * forbidden or unknown depends on the experiment, so that is learnt from the outcome and not from
 * the command line.
 */
#include <cctype>
#include <charconv>
#include <iostream>

#include "actions/ExportLabels.h"
#include "cli/CommandLine.h"
#include "cli/CommandOutput.h"
#include "cli/commands.h"

namespace pxc::cli {

namespace {

const char* const kLabelsUsage =
    "usage: pxc labels EXPERIMENT [TEMP | --stable] [-o CSV] [--min-size N] [--force]\n"
    "\n"
    "Writes one cluster number per point, in the order of the matrix rows, as CSV with\n"
    "the header \"point,cluster\", for use in other programs.\n"
    "Superparamagnetic experiment: TEMP is a temperature as pxc evaluate lists it; the\n"
    "clusters carry the numbers of the evaluation of that temperature. --stable instead\n"
    "of TEMP: the stable clusters taken across temperatures (as pxc suggest lists\n"
    "them), each at the temperatures it lasts; they are numbered 1, 2, ... in the\n"
    "order of their first point (lowest matrix row), so the same clusters keep their\n"
    "numbers.\n"
    "Sequential experiment: no TEMP; a point's cluster is the node number of the tree\n"
    "leaf holding it.\n"
    "\n"
    "  -o CSV          the output (default: EXPERIMENT without its extension +\n"
    "                  \"_labels_T<TEMP>.csv\", \"_labels_stable.csv\" or \"_labels.csv\");\n"
    "                  an existing file is replaced when it holds labels (first line\n"
    "                  \"point,cluster\")\n"
    "  --min-size N    points of clusters with fewer than N points get 0 (default: the\n"
    "                  experiment's mins for superparamagnetic runs, 1 for sequential)\n"
    "  --force         replace an existing CSV that holds something else (never the\n"
    "                  experiment or its matrix)\n"
    "Exit status: 0 written, 1 failed (nothing written), 2 usage error.\n";

}  // namespace

int cmdLabels(const Args& args) {
    LabelsOrder order;
    // Returns an empty string to accept the value and the text of the problem to refuse it. The
    // number is parsed straight into the order: "12" is taken, "12x" is refused because parsing
    // stops before the end, "-3" because it is negative, and an empty value because from_chars
    // finds no digits.
    const auto minSize = [&](const std::string& value) {
        const char* end = value.data() + value.size();
        const auto [stop, ec] = std::from_chars(value.data(), end, order.minSize);
        if (ec == std::errc() && stop == end && order.minSize >= 0) return std::string();
        return "--min-size needs a whole number of points, not '" + value + "'";
    };
    CommandRules rules("labels", kLabelsUsage,
                       "expected an experiment file and, for a superparamagnetic run, a temperature");
    rules.options = {flagOption({"--force"}, order.force),
                     flagOption({"--stable"}, order.stable),
                     valueOption({"-o"}, order.output),
                     {{"--min-size"}, true, false, minSize}};
    rules.dashWords = DashWords::LoneDashAndNumbers;
    rules.maxWords = 2;
    const CommandLine line = readCommandLine(args, rules);
    // A set exit status means the command line is already dealt with. This return has to come
    // before words[0] is read below, as that access has no size check of its own.
    if (line.exitStatus) return *line.exitStatus;
    // Two words are within maxWords, so the clash of a temperature with --stable has to be caught
    // here, before anything is exported.
    if (order.stable && line.words.size() > 1)
        return usageError(rules, "--stable takes clusters across temperatures: name no temperature with it");
    order.experimentPath = line.words[0];
    // With one word the temperature stays unset, which suits --stable and sequential runs.
    if (line.words.size() > 1) order.temperature = line.words[1];
    const LabelsOutcome outcome = exportLabels(order);
    using Status = LabelsOutcome::Status;
    switch (outcome.status) {
        case Status::Written:
            printLine("Labels: " + outcome.outputPath);
            return 0;
        case Status::Failed:
            printProblem("labels", outcome.error);
            return 1;
        // Status 2, as for a usage error: the words do not fit the kind of experiment, although
        // that shows only after exportLabels has run.
        case Status::SequentialTakesNoTemperature:
            printProblem("labels", outcome.error);
            return 2;
        case Status::TemperatureNeeded:
            printProblem("labels", "a superparamagnetic run needs a temperature; its temperatures are listed on "
                                   "standard output");
            listTemperatures(outcome.temperatures);
            return 2;
        // Dereferencing the temperature relies on this status being reported only for an order
        // that names one.
        case Status::NoSuchTemperature:
            refuseTemperature("labels", *order.temperature, outcome.temperatures);
            return 1;
    }
    // Each case above returns, so this is reached only with a status that has no case; it then
    // counts as a failure.
    return 1;
}

}  // namespace pxc::cli
