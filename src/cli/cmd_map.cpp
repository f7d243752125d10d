// pxc map: the map of the points of a matrix, or of an experiment's matrix, as CSV.
#include <iostream>

#include "actions/MapCsv.h"
#include "cli/CommandLine.h"
#include "cli/CommandOutput.h"
#include "cli/commands.h"
#include "files/FeatureMap.h"

namespace pxc::cli {

namespace {

const char* const kMapUsage =
    "usage: pxc map EXPERIMENT|MATRIX|GRAPH [-o CSV] [--force]\n"
    "\n"
    "Places the points of a distance matrix in the plane so that their distances are\n"
    "kept as well as two dimensions allow (classical multidimensional scaling), and\n"
    "writes one line \"point,x,y\" per point (points from 1, in matrix row order).\n"
    "Given an experiment file, its matrix is mapped. A matrix that is not symmetric is\n"
    "made so with the mean of d(i,j) and d(j,i). Prints the share of the distance\n"
    "structure the two axes hold. Default CSV: <stem>_map.csv beside the input.\n"
    "A neighbour-graph file (or an experiment on one) is mapped from the feature table\n"
    "it was made of (the source in its header, found as named or beside the graph),\n"
    "with its columns, standardisation and metric, by principal components.\n"
    "An existing CSV is replaced when it is a map (first line \"point,x,y\"); another\n"
    "file only with --force; never the experiment or its matrix.\n"
    "Exit status: 0 written, 1 matrix not usable or CSV not written, 2 usage error.\n";

}  // namespace

// Parses into two locals, passes them with the input path to writeMapOf, and reports what comes
// back. An empty output stands for no -o given, so the messages below take the path from the
// outcome and not from this variable.
int cmdMap(const Args& args) {
    std::string output;
    bool force = false;
    CommandRules rules("map", kMapUsage,
                       "expected an experiment or matrix file and optionally -o CSV");
    rules.options = {valueOption({"-o", "--output"}, output, true),
                     flagOption({"--force"}, force)};
    rules.dashWords = DashWords::None;
    rules.extraWord = "unexpected argument '{}'";
    // An unknown option, a missing value and a repeated option all get the wording of an extra
    // word. The chain assigns from right to left, so extraWord must have its text before this
    // line.
    rules.unknownOption = rules.missingValue = rules.givenTwice = rules.extraWord;
    const CommandLine line = readCommandLine(args, rules);
    if (line.exitStatus) return *line.exitStatus;
    // The outcome carries two verdicts: result.ok() for the map itself and outcome.ok for the
    // command as a whole. A matrix can therefore be mapped, with the notice on symmetry printed,
    // and the command still end with status 1 because the CSV was not written.
    const MapOutcome outcome = writeMapOf({line.words[0], output, force});
    // Said before the outcome, as the matrix was read before the CSV was written.
    if (outcome.result.ok() && outcome.result.symmetrised) printProblem("map", symmetrisedNotice());
    if (!outcome.ok) {
        printProblem("map", outcome.error);
        return 1;
    }
    printLine("Map of " + std::to_string(outcome.result.points) + " points written to " + outcome.outputPath);
    printLine(shareSentence(outcome.result.map));
    // The name of the feature table is empty when the map was made from a distance matrix, and
    // this line is then left out.
    if (!outcome.result.featureTable.empty()) printLine(featureMapSentence(outcome.result.featureTable));
    return 0;
}

}  // namespace pxc::cli
