// pxc map: the map of the points of a matrix, or of an experiment's matrix, as CSV.
#include <fstream>
#include <iostream>

#include "cli/OutputRefusal.h"
#include "cli/commands.h"
#include "engine/EscapedText.h"
#include "engine/InputFile.h"
#include "engine/ProgressSink.h"
#include "files/MatrixMap.h"
#include "files/TextFile.h"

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

// An experiment file starts with the line "[Input]"; a matrix never does.
bool looksLikeExperiment(const std::string& path) {
    // A FIFO would block this look; the matrix reader refuses it with its reason.
    if (!inputFileProblem(path).empty()) return false;
    std::ifstream in(path, std::ios::binary);
    std::string start(64, '\0');
    in.read(&start[0], static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()) & ~std::size_t{1});
    const std::string text = decodeText(start);
    const std::vector<std::string_view> lines = splitLines(text);
    return !lines.empty() && lines.front() == "[Input]";
}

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
    if (output.empty()) output = mapCsvPath(input);
    const bool experiment = looksLikeExperiment(input);
    const std::vector<OutputInput> inputs =
        experiment ? experimentInputs(input) : std::vector<OutputInput>{{input, "the matrix"}};
    if (refuseOutput("map", {output, OutputKind::MapCsv, force, inputs})) return 1;
    NullProgressSink progress;
    const MatrixMapResult result = experiment
                                       ? mapExperimentMatrix(input, -1, progress)
                                       : mapMatrixFile(input, progress);
    if (!result.ok()) {
        std::cerr << "pxc map: " << escapeControlBytes(result.error) << "\n";
        return 1;
    }
    if (result.symmetrised) std::cerr << "pxc map: " << symmetrisedNotice() << "\n";
    std::string error;
    if (!writeMapCsv(output, result.map, error)) {
        std::cerr << "pxc map: " << escapeControlBytes(error) << "\n";
        return 1;
    }
    std::cout << "Map of " << result.points << " points written to " << escapeControlBytes(output) << "\n"
              << shareSentence(result.map) << "\n";
    return 0;
}

}  // namespace pxc::cli
