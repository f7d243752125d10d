#include "actions/MapCsv.h"

#include <fstream>

#include "engine/InputFile.h"
#include "files/FeatureMap.h"
#include "files/OutputTarget.h"
#include "files/TextFile.h"

namespace pxc {

namespace {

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

MapOutcome writeMapOf(const MapOrder& order) {
    MapOutcome outcome;
    outcome.outputPath = order.output.empty() ? mapCsvPath(order.inputPath) : order.output;
    const bool experiment = looksLikeExperiment(order.inputPath);
    std::vector<OutputInput> inputs =
        experiment ? experimentInputs(order.inputPath) : std::vector<OutputInput>{{order.inputPath, "the matrix"}};
    // A neighbour graph is mapped from its feature table, which is never replaced either.
    const std::string table = graphFeatureTable(inputs.back().path);
    if (!table.empty()) inputs.push_back({table, "the feature table"});
    outcome.error = outputTargetProblem({outcome.outputPath, OutputKind::MapCsv, order.force, inputs});
    if (!outcome.error.empty()) return outcome;
    NullProgressSink progress;
    outcome.result = experiment ? MatrixMapResult(mapExperimentMatrix(order.inputPath, -1, progress))
                                : mapMatrixFile(order.inputPath, progress);
    if (!outcome.result.ok()) {
        outcome.error = outcome.result.error;
        return outcome;
    }
    outcome.ok = writeMapCsv(outcome.outputPath, outcome.result.map, outcome.error);
    return outcome;
}

}  // namespace pxc
