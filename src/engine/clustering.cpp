#include "engine/clustering.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/EscapedText.h"
#include "engine/MappedFile.h"
#include "engine/NeighbourGraph.h"
#include "engine/NeighbourGraphFile.h"
#include "engine/RecordWriter.h"
#include "engine/RunMatrix.h"
#include "engine/RunSetup.h"
#include "engine/TemperatureLadder.h"
#include "engine/TextFormat.h"

namespace pxc {

namespace {

// Writes the size lines of every temperature and keeps the label histories.
class SizeLineWriter : public TemperatureObserver {
public:
    SizeLineWriter(int NP, RecordWriter& records) : NP_(NP), records_(records) {}

    void onTemperature(const TemperatureStep& step) override {
        history_.insert(history_.end(), step.labels->begin(), step.labels->end());
        ++temperatures_;
        // NNC is the most clusters any temperature so far had; labels missing at this
        // temperature are written with size 0.
        NNC_ = std::max(NNC_, step.clusters);
        std::string temperature;
        appendDouble(temperature, step.T);
        temperature += ' ';
        std::string lines;
        for (int l = 1; l <= NNC_; ++l) {
            lines += temperature;
            appendInteger(lines, l <= step.clusters ? (*step.sizes)[l] : 0);
            lines += '\n';
        }
        if (!lines.empty()) records_.writeLines(lines);
    }

    // "[Results 2]" and one line per point: its label at every temperature, each
    // followed by a blank. Written in batches of about a megabyte.
    void writeHistories() {
        records_.writeLine("[Results 2]");
        constexpr std::size_t kBatch = std::size_t(1) << 20;
        std::string lines;
        for (int s = 0; s < NP_; ++s) {
            for (int t = 0; t < temperatures_; ++t) {
                appendInteger(lines, history_[static_cast<std::size_t>(t) * NP_ + s]);
                lines += ' ';
            }
            lines += '\n';
            if (lines.size() >= kBatch) {
                records_.writeLines(lines);
                lines.clear();
            }
        }
        if (!lines.empty()) records_.writeLines(lines);
    }

private:
    int NP_;
    RecordWriter& records_;
    std::vector<int> history_;  // temperature-major: labels of all points per temperature
    int temperatures_ = 0;
    int NNC_ = 0;
};

}  // namespace

LadderEnd Simulation(const LadderSettings& settings, const NeighbourGraph& graph,
                     RecordWriter& records, ProgressSink& progress) {
    SizeLineWriter writer(graph.NP, records);
    const LadderEnd end = runTemperatureLadder(graph, settings, progress, writer);
    if (!end.stopped) writer.writeHistories();
    return end;
}

std::string graphFileMessage(const std::string& graphPath, const std::string& why) {
    return "graph file '" + escapeControlBytes(graphPath) + "': " + why;
}

namespace {

// The ladder with its records on a graph of `points` points; more than `pointLimit`
// points are refused.
RunStatus runOnGraph(const ClusteringParams& params, const NeighbourGraph& graph, long long points,
                     CorrelatedPairs pairs, long long pointLimit, const std::string& experimentPath,
                     ProgressSink& progress) {
    const double deltaT = (params.Tmax - params.Tmin) / params.NTsteps;
    RecordWriter records;
    const RunStart start = startRun(deltaT, points, experimentPath, records, progress, pointLimit);
    if (start.status != RunStatus::Completed) return start.status;

    progress.status("Algorithm is running...");
    LadderSettings settings;
    settings.Tmin = params.Tmin;
    settings.deltaT = deltaT;
    settings.Q = params.Q;
    settings.MCS = params.MCS;
    settings.schwelle = params.schwelle;
    settings.NTsteps = params.NTsteps;
    settings.pairs = pairs;
    // The run stops when the largest cluster is a single point or has fewer than
    // minsize - 2 points, with minsize = mins - 1.
    const int minsize = params.mins - 1;
    settings.stopAtMost = 1;
    settings.stopBelow = minsize - 2;
    if (Simulation(settings, graph, records, progress).stopped)
        return finishRecords(records, true, experimentPath, progress);
    progress.status("Calculations have been completed");
    return finishRecords(records, false, experimentPath, progress);
}

}  // namespace

RunStatus ClusteringAlgorithm(const ClusteringParams& params, const std::string& matrixPath,
                              const std::string& experimentPath, ProgressSink& progress) {
    if (isGraphFile(matrixPath)) {
        if (!stepWidthUsable((params.Tmax - params.Tmin) / params.NTsteps)) {
            progress.error(invalidStepWidthMessage((params.Tmax - params.Tmin) / params.NTsteps));
            return RunStatus::InvalidParameters;
        }
        GraphReadSettings read;
        read.knear = params.knear;
        const GraphFileRead file = readGraphFile(matrixPath, read);
        if (!file.ok) {
            progress.error(graphFileMessage(matrixPath, file.changed ? std::string(kFileChangedWhileRead) + "; nothing was written"
                                                                     : file.error));
            return file.changed ? RunStatus::MatrixChanged : RunStatus::GraphNotUsable;
        }
        const NeighbourGraph graph = graphFromNeighbourLists(file.lists, params.knear);
        return ClusteringAlgorithmOnGraph(params, graph, experimentPath, progress);
    }
    RunMatrix matrix;
    // A step width that is refused needs no matrix.
    if (stepWidthUsable((params.Tmax - params.Tmin) / params.NTsteps)) {
        RunMatrixSettings read;
        read.knear = params.knear;
        matrix = readRunMatrix(matrixPath, read);
    }
    if (matrixChangedWhileRead(matrix, matrixPath, progress)) return RunStatus::MatrixChanged;
    return ClusteringAlgorithm(params, matrix, experimentPath, progress);
}

RunStatus ClusteringAlgorithm(const ClusteringParams& params, const RunMatrix& matrix,
                              const std::string& experimentPath, ProgressSink& progress) {
    return runOnGraph(params, matrix.graph, matrix.NP, CorrelatedPairs::All, maxindex, experimentPath, progress);
}

RunStatus ClusteringAlgorithmOnGraph(const ClusteringParams& params, const NeighbourGraph& graph,
                                     const std::string& experimentPath, ProgressSink& progress) {
    // A sample's spins are kept as 16-bit codes: with more than 65535 states they are
    // renumbered per sample, which holds only while a sample cannot show more than
    // 65536 distinct spins, i.e. up to 65536 points.
    if (params.Q > 65535 && graph.NP > 65536) {
        progress.error("q = " + std::to_string(params.Q) + " with " + std::to_string(graph.NP) +
                       " points: a run of more than 65536 points takes at most 65535 spin states; "
                       "choose a smaller q");
        return RunStatus::GraphNotUsable;
    }
    return runOnGraph(params, graph, graph.NP, CorrelatedPairs::Edges, -1, experimentPath, progress);
}

}  // namespace pxc
