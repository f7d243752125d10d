// pxc map: the map of the points of a matrix, or of an experiment's matrix, as CSV.
#include <iostream>

#include "actions/MapCsv.h"
#include "cli/CommandOutput.h"
#include "cli/commands.h"
#include "engine/EscapedText.h"

namespace pxc::cli {

namespace {

const char* const kMapUsage =
    "usage: pxc map EXPERIMENT|MATRIX [-o CSV] [--force]\n"
    "\n"
    "Places the points of a distance matrix in the plane so that their distances are\n"
    "kept as well as two dimensions allow (classical multidimensional scaling), and\n"
    "writes one line \"point,x,y\" per point (points from 1, in matrix row order).\n"
    "Given an experiment file, its matrix is mapped. A matrix that is not symmetric is\n"
    "made so with the mean of d(i,j) and d(j,i). Prints the share of the distance\n"
    "structure the two axes hold. Default CSV: <stem>_map.csv beside the input.\n"
    "An existing CSV is replaced when it is a map (first line \"point,x,y\"); another\n"
    "file only with --force; never the experiment or its matrix.\n"
    "Exit status: 0 written, 1 matrix not usable or CSV not written, 2 usage error.\n";

}  // namespace

int cmdMap(const Args& args) {
    if (wantsHelp(args)) {
        std::cout << kMapUsage;
        return 0;
    }
    std::string input, output;
    bool force = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        if ((args[k] == "-o" || args[k] == "--output") && k + 1 < args.size() && output.empty()) {
            output = args[++k];
        } else if (args[k] == "--force") {
            force = true;
        } else if (input.empty() && !args[k].empty() && args[k][0] != '-') {
            input = args[k];
        } else {
            std::cerr << "pxc map: unexpected argument '" << escapeControlBytes(args[k]) << "'\n\n" << kMapUsage;
            return 2;
        }
    }
    if (input.empty()) {
        std::cerr << "pxc map: expected an experiment or matrix file and optionally -o CSV\n\n"
                  << kMapUsage;
        return 2;
    }
    const MapOutcome outcome = writeMapOf({input, output, force});
    // Said before the outcome, as the matrix was read before the CSV was written.
    if (outcome.result.ok() && outcome.result.symmetrised) printProblem("map", symmetrisedNotice());
    if (!outcome.ok) {
        printProblem("map", outcome.error);
        return 1;
    }
    printLine("Map of " + std::to_string(outcome.result.points) + " points written to " + outcome.outputPath);
    printLine(shareSentence(outcome.result.map));
    return 0;
}

}  // namespace pxc::cli
