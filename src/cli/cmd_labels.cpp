#include <cctype>
#include <charconv>
#include <iostream>

#include "actions/ExportLabels.h"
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

struct LabelsArgs {
    std::vector<std::string> words;
    std::string output;
    int minSize = -1;
    bool force = false;
    bool stable = false;
};

bool parseArgs(const Args& args, LabelsArgs& parsed, std::string& problem) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--force") {
            parsed.force = true;
        } else if (a == "--stable") {
            parsed.stable = true;
        } else if (a == "-o" || a == "--min-size") {
            if (i + 1 >= args.size()) {
                problem = a + " needs a value";
                return false;
            }
            const std::string& value = args[++i];
            if (a == "-o") {
                parsed.output = value;
                continue;
            }
            const char* end = value.data() + value.size();
            const auto [stop, ec] = std::from_chars(value.data(), end, parsed.minSize);
            if (ec != std::errc() || stop != end || parsed.minSize < 0) {
                problem = "--min-size needs a whole number of points, not '" + value + "'";
                return false;
            }
        } else if (a.size() > 1 && a[0] == '-' && !std::isdigit(static_cast<unsigned char>(a[1])) &&
                   a[1] != '.') {
            problem = "unknown option '" + a + "'";
            return false;
        } else {
            parsed.words.push_back(a);
        }
    }
    if (parsed.words.empty() || parsed.words.size() > 2) {
        problem = "expected an experiment file and, for a superparamagnetic run, a temperature";
        return false;
    }
    if (parsed.stable && parsed.words.size() > 1) {
        problem = "--stable takes clusters across temperatures: name no temperature with it";
        return false;
    }
    return true;
}

}  // namespace

int cmdLabels(const Args& args) {
    if (wantsHelp(args)) {
        std::cout << kLabelsUsage;
        return 0;
    }
    LabelsArgs parsed;
    std::string problem;
    if (!parseArgs(args, parsed, problem)) {
        printProblem("labels", problem);
        std::cerr << "\n" << kLabelsUsage;
        return 2;
    }
    LabelsOrder order;
    order.experimentPath = parsed.words[0];
    if (parsed.words.size() > 1) order.temperature = parsed.words[1];
    order.minSize = parsed.minSize;
    order.output = parsed.output;
    order.force = parsed.force;
    order.stable = parsed.stable;
    const LabelsOutcome outcome = exportLabels(order);
    using Status = LabelsOutcome::Status;
    switch (outcome.status) {
        case Status::Written:
            printLine("Labels: " + outcome.outputPath);
            return 0;
        case Status::Failed:
            printProblem("labels", outcome.error);
            return 1;
        case Status::SequentialTakesNoTemperature:
            printProblem("labels", outcome.error);
            return 2;
        case Status::TemperatureNeeded:
            printProblem("labels", "a superparamagnetic run needs a temperature; its temperatures are listed on "
                                   "standard output");
            listTemperatures(outcome.temperatures);
            return 2;
        case Status::NoSuchTemperature:
            refuseTemperature("labels", *order.temperature, outcome.temperatures);
            return 1;
    }
    return 1;
}

}  // namespace pxc::cli
