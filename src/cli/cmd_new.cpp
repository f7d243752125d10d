// pxc new: experiment files made as Save makes them, one per combination of a sweep.
#include <cstdio>
#include <iostream>

#include "actions/NewExperiment.h"
#include "cli/CommandOutput.h"
#include "cli/commands.h"
#include "engine/EscapedText.h"

namespace pxc::cli {

namespace {

// The usage text is split in two so that printUsage can put the parameter table, built at run
// time, between the halves.
const char* const kNewUsageHead =
    "usage: pxc new MATRIX [-o EXPERIMENT|FOLDER] [--method superparamagnetic|sequential]\n"
    "               [--force] [--PARAMETER VALUES ...]\n"
    "\n"
    "Writes a freshly saved experiment file for MATRIX: the 16 lines Save in the main\n"
    "window writes, after Save's checks of the parameters and the matrix, ready for\n"
    "pxc run. The matrix is named by its file name when it lies beside the experiment,\n"
    "by its absolute path otherwise.\n"
    "\n"
    "  -o PATH     the experiment file (default: <matrix stem>_spmc.txt or _sc.txt beside\n"
    "              the matrix); with a sweep, the folder the files go to (created;\n"
    "              default: the matrix's folder)\n"
    "  --method M  superparamagnetic (default) or sequential\n"
    "  --force     replace existing experiment files; a file that holds the results\n"
    "              of a run, or is being run, is never replaced\n"
    "\n"
    "Parameters (each as in the main window; missing ones take the default):\n";

const char* const kNewUsageTail =
    "\n"
    "VALUES is one value, a list (--k 5,10,20) or a range START:STOP:STEP (--threshold\n"
    "0.5:0.8:0.1; STOP is included when it lies on the grid). Parameters with more than\n"
    "one value make a sweep: one experiment per combination (at most 1000), named\n"
    "<matrix stem>_<spmc|sc> plus the swept parameters, e.g. cells_spmc_k10_q20.txt.\n"
    "The experiment files written are printed one per line, for xargs or job arrays:\n"
    "  pxc new cells.txt --k 5,10,20 -o runs | xargs -n 1 -P 2 pxc run -q\n"
    "Exit status: 0 written, 1 refused (nothing written), 2 usage error.\n";

// Takes the stream as an argument because help goes to standard output and usage errors to
// standard error. The rows come from parameterTable(), so a parameter added there appears in the
// help without a change here.
void printUsage(std::ostream& out) {
    out << kNewUsageHead;
    // The padded columns take 66 characters as long as no text exceeds its width, which leaves 92
    // for the default and one for the newline. snprintf cuts a longer row at 159 characters, and
    // the row would then lose its newline.
    char line[160];
    std::snprintf(line, sizeof line, "  %-14s %-34s %-13s %s\n", "option", "main window label", "range", "default");
    out << line;
    for (const ParameterInfo& info : parameterTable()) {
        const std::string option = std::string("--") + info.option;
        std::snprintf(line, sizeof line, "  %-14s %-34s %-13s %s\n", option.c_str(), info.label, info.range,
                      info.defaultText);
        out << line;
    }
    out << kNewUsageTail;
}

// Returns the exit status 2 so that cmdNew can report and leave in one statement.
int usageError(const std::string& problem) {
    std::cerr << "pxc new: " << escapeControlBytes(problem) << "\n\n";
    printUsage(std::cerr);
    return 2;
}

}  // namespace

// Reads the words in one pass into a NewExperimentRequest, with one entry of values per parameter
// given, and leaves the checks of the matrix and the making of the combinations to newExperiments.
int cmdNew(const Args& args) {
    if (wantsHelp(args)) {
        printUsage(std::cout);
        return 0;
    }
    NewExperimentRequest request;
    // Indexed by ParamIndex. P_Count is both the number of parameters and the answer for an
    // unknown name, so it must be ruled out before it is used as an index.
    std::vector<bool> given(P_Count, false);
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A copy, because the form --name=value is cut down to its name below.
        std::string word = args[i];
        // Handled before the values: this option has none, and further down it would swallow the
        // next word.
        if (word == "--force") {
            request.force = true;
            continue;
        }
        // A lone "-" and an empty word count as the matrix path. The length test also comes first
        // so that word[0] is looked at only in a word that has characters.
        if (word.size() < 2 || word[0] != '-') {
            if (!request.matrixPath.empty()) return usageError("expected one matrix file");
            request.matrixPath = word;
            continue;
        }
        // --name=value or --name value.
        std::string value;
        bool hasValue = false;
        const std::size_t equals = word.find('=');
        // Splits at the first equals sign, so "--k=5,10" gives the name "--k" and the value
        // "5,10", and later equals signs stay in the value. Words with a single dash are not
        // split; "-o" takes its value from the next word.
        if (word.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = word.substr(equals + 1);
            word.erase(equals);
            hasValue = true;
        } else if (i + 1 < args.size()) {
            value = args[++i];
            hasValue = true;
        }
        if (!hasValue) return usageError(word + " needs a value");
        if (word == "-o" || word == "--output") {
            request.output = value;
        } else if (word == "--method") {
            if (value == "superparamagnetic") request.method = Method::Superparamagnetic;
            else if (value == "sequential") request.method = Method::Sequential;
            else return usageError("unknown method '" + value + "' (superparamagnetic or sequential)");
        } else {
            // Parameters need two dashes: "-k" gives P_Count and is refused as unknown, while
            // "--k" is looked up as "k".
            const ParamIndex p = word.rfind("--", 0) == 0 ? parameterByOption(word.substr(2)) : P_Count;
            if (p == P_Count) return usageError("unknown option '" + word + "'");
            // A parameter named twice is refused, since its two lists would compete in the sweep.
            // A repeated -o or --method simply replaces the earlier value.
            if (given[p]) return usageError(word + " is given twice");
            given[p] = true;
            ParameterValues values;
            values.parameter = p;
            std::string problem;
            // Expands the text into single values, so "5,10,20" becomes three. A bad list gets its
            // problem printed without the long usage text, but still ends with status 2.
            if (!sweepValues(p, value, values.texts, problem)) {
                printProblem("new", problem);
                return 2;
            }
            request.values.push_back(std::move(values));
        }
    }
    // The matrix may stand anywhere among the options, so its absence is known only after the last
    // word.
    if (request.matrixPath.empty()) return usageError("expected a matrix file");

    const NewExperimentOutcome outcome = newExperiments(request);
    // The three lists are printed whatever the outcome, so files that were written are named even
    // when a problem follows. The paths are printed bare, one per line, so that xargs can take
    // them.
    for (const std::string& notice : outcome.notices) printProblem("new", notice);
    for (const std::string& path : outcome.written) printLine(path);
    for (const std::string& problem : outcome.problems) printProblem("new", problem);
    return outcome.ok ? 0 : 1;
}

}  // namespace pxc::cli
