#include "engine/sequential_cl.h"

#include <cmath>
#include <vector>

#include "engine/NeighbourGraph.h"
#include "engine/NeighbourGraphFile.h"
#include "engine/RecordWriter.h"
#include "engine/RunMatrix.h"
#include "engine/RunSetup.h"
#include "engine/TemperatureLadder.h"
#include "engine/TextFormat.h"

namespace pxc {

namespace {

// Everything the nodes of one run share.
struct SequentialRun {
    const ClusteringParams& params;
    double deltaT;
    const std::vector<const double*>& distmatrix;  // NPtotal rows of NPtotal
    RecordWriter& records;
    ProgressSink& progress;
};

// Collects every point's label at every temperature of a node's ladder.
class LabelHistory : public TemperatureObserver {
public:
    void onTemperature(const TemperatureStep& step) override {
        labels.insert(labels.end(), step.labels->begin(), step.labels->end());
        ++steps;
    }
    std::vector<int> labels;  // step-major
    int steps = 0;
};

// The node's ladder: as the superparamagnetic one, but it stops when the largest
// cluster has at most 3 points or fewer than minsize - 4 points, and it writes nothing.
LadderEnd Simulation2(const SequentialRun& run, const NeighbourGraph& graph, LabelHistory& history) {
    LadderSettings settings;
    settings.Tmin = run.params.Tmin;
    settings.deltaT = run.deltaT;
    settings.Q = run.params.Q;
    settings.MCS = run.params.MCS;
    settings.schwelle = run.params.schwelle;
    settings.NTsteps = run.params.NTsteps;
    const int minsize = run.params.mins;
    settings.stopAtMost = 3;
    settings.stopBelow = minsize - 4;
    return runTemperatureLadder(graph, settings, run.progress, history);
}

// The node's graph: its points' rows restricted to its points, picked on every core.
NeighbourGraph nodeGraph(const SequentialRun& run, const std::vector<int>& MDDRNumber) {
    const int n = static_cast<int>(MDDRNumber.size());
    return buildNeighbourGraph(n, run.params.knear, 0, [&](int q, std::vector<double>& ab) {
        const double* row = run.distmatrix[MDDRNumber[q] - 1];
        for (int z = 0; z < n; ++z) ab[z] = row[MDDRNumber[z] - 1];
    });
}

// The number of temperature steps of a ladder that stopped at Tfinal, never more than
// the steps recorded and never below 0.
int stepCount(double Tfinal, double Tmin, double deltaT, int recorded) {
    const double steps = std::trunc((Tfinal - Tmin + 0.000001) / deltaT) + 1;
    if (!(steps > 0)) return 0;
    return steps < recorded ? static_cast<int>(steps) : recorded;
}

// `rootGraph`: the graph of all points, already built by the reading of the matrix.
// False when the sink asked to stop (before this node or one of its temperatures, or
// within a child): nothing more is written.
bool recursion(const SequentialRun& run, const std::vector<int>& MDDRNumber, long long clustindex,
               const NeighbourGraph* rootGraph = nullptr) {
    const int n = static_cast<int>(MDDRNumber.size());
    if (run.progress.stopRequested()) return false;
    run.progress.treeNode(clustindex, n);
    StableClusterResult found;
    double Tfinal = 0.0;
    {
        const NeighbourGraph graph = rootGraph ? NeighbourGraph() : nodeGraph(run, MDDRNumber);
        LabelHistory history;
        const LadderEnd end = Simulation2(run, rootGraph ? *rootGraph : graph, history);
        if (end.stopped) return false;
        Tfinal = end.Tfinal;
        run.progress.gauge(run.params.NTsteps);

        StableClusterInput input;
        input.NP = n;
        input.stepnumber = stepCount(Tfinal, run.params.Tmin, run.deltaT, history.steps);
        input.labels = &history.labels;
        input.mins = run.params.mins;
        input.stabmin = run.params.stabmin;
        input.deltaT = run.deltaT;
        input.toleranz = run.params.toleranz;
        found = biggest(input, MDDRNumber);
    }

    std::string line;
    appendInteger(line, clustindex);
    line += ": Size=";
    appendInteger(line, n);
    line += ", T_ferro=";
    appendDouble(line, found.stablesize[1]);
    if (!found.nostruc && clustindex <= kLastSplittableNode) {
        line += ", T_cl=";
        appendDouble(line, found.stablesize[2]);
        run.records.writeLine(line);
        return recursion(run, found.StableClusterNumbers[0], 10 * clustindex + 1) &&
               recursion(run, found.StableClusterNumbers[1], 10 * clustindex + 2);
    }
    if (clustindex % 2 == 1) {
        line += ", s_T=";
        appendDouble(line, found.stablesize[1] / Tfinal);
    }
    run.records.writeLine(line);
    line.clear();
    for (int number : MDDRNumber) {
        appendInteger(line, number);
        line += ", ";
    }
    run.records.writeLine(line);
    return true;
}

}  // namespace

double sequentialStepWidth(const ClusteringParams& params) {
    double deltaT = (params.Tmax - params.Tmin) / params.NTsteps;
    if (params.deltaTmin > deltaT) deltaT = params.deltaTmin;
    return deltaT;
}

StableClusterResult biggest(const StableClusterInput& input, const std::vector<int>& MDDRNumber) {
    const int NP = input.NP;
    const int steps = input.stepnumber > 0 ? input.stepnumber : 0;
    const std::vector<int>& labels = *input.labels;
    auto label = [&](int i, int s) { return labels[static_cast<std::size_t>(s - 1) * NP + i]; };
    const std::size_t width = static_cast<std::size_t>(NP) + 1;
    // size[s * width + l]: points with label l at step s.
    std::vector<int> size((static_cast<std::size_t>(steps) + 1) * width, 0);
    auto sizeAt = [&](int s, int l) -> int& { return size[static_cast<std::size_t>(s) * width + l]; };

    // Small clusters (fewer than grenze points) must keep exactly their size.
    const double grenze = std::round(100 / input.toleranz) + 2;
    const int bound90 = (9 * NP) / 10;
    const int bound95 = static_cast<int>(0.95 * NP);
    std::vector<int> length(static_cast<std::size_t>(NP), 0);
    int stablemax = 1;
    int stablepoint = 0;
    int stablestep = 0;
    int ferro = 0;

    for (int ab = 1; ab <= steps; ++ab) {
        for (int i = 0; i < NP; ++i) ++sizeAt(ab, label(i, ab));
        for (int i = 0; i < NP; ++i) {
            const int v = sizeAt(ab, label(i, ab));
            bool newRun = ab == 1;
            if (ab > 1) {
                const int h = sizeAt(ab - 1, label(i, ab - 1));
                int tol1 = static_cast<int>((100 - input.toleranz) * h / 100);
                int tol2 = static_cast<int>((100 + input.toleranz) * h / 100);
                if (v < grenze && v > 0) {
                    tol1 = h - 1;
                    tol2 = h + 1;
                }
                newRun = v <= tol1 || v >= tol2;
            }
            if (newRun) {
                length[i] = 1;
            } else {
                ++length[i];
                if (length[i] > stablemax) {
                    const int s0 = ab - length[i] + 1;  // first step of this run
                    if (sizeAt(s0, label(i, s0)) < bound90 && v > input.mins) {
                        stablemax = length[i];
                        stablepoint = i;
                        stablestep = s0;
                    }
                }
            }
            if (v > bound95) ferro = ab;
        }
    }

    StableClusterResult result;
    // stablestep 0 means no run was recorded (possible with stabmin = 1): no structure.
    result.nostruc = stablemax < input.stabmin || stablestep == 0;
    if (!result.nostruc) {
        const int stableLabel = label(stablepoint, stablestep);
        result.stablesize[0] = sizeAt(stablestep, stableLabel);
        result.stablesize[2] = stablemax * input.deltaT;
        for (int i = 0; i < NP; ++i)
            result.StableClusterNumbers[label(i, stablestep) == stableLabel ? 0 : 1].push_back(
                MDDRNumber[i]);
    }
    result.stablesize[1] = ferro * input.deltaT;
    return result;
}

std::string sequentialOnGraphMessage(const std::string& graphPath) {
    return graphFileMessage(graphPath,
                            "sequential clustering needs a distance matrix; a neighbour-graph file is run by "
                            "superparamagnetic clustering only (choose it on line 15, or make a matrix with "
                            "pxc distances for up to 5000 points)");
}

namespace {

// The run after its status "Algorithm is running...": its records, then "Calculations
// have been completed" when it completed.
RunStatus runSequential(const ClusteringParams& params, const RunMatrix& matrix, const std::string& experimentPath,
                        ProgressSink& progress) {
    const double deltaT = sequentialStepWidth(params);
    RecordWriter records;
    const RunStart start = startRun(deltaT, matrix.NP, experimentPath, records, progress);
    if (start.status != RunStatus::Completed) return start.status;
    const int NP = start.NP;

    std::vector<int> MDDRNumber(static_cast<std::size_t>(NP));
    for (int i = 0; i < NP; ++i) MDDRNumber[i] = i + 1;

    SequentialRun run{params, deltaT, matrix.rows, records, progress};
    const bool stopped = !recursion(run, MDDRNumber, 0, &matrix.graph);
    const RunStatus status = finishRecords(records, stopped, experimentPath, progress);
    if (status == RunStatus::Completed) progress.status("Calculations have been completed");
    return status;
}

}  // namespace

RunStatus SequentalClusteringAlgorithm(const ClusteringParams& params,
                                       const std::string& matrixPath,
                                       const std::string& experimentPath,
                                       ProgressSink& progress) {
    if (isGraphFile(matrixPath)) {
        progress.error(sequentialOnGraphMessage(matrixPath));
        return RunStatus::GraphNotUsable;
    }
    // Set before the matrix is read: reading a large one takes a while.
    progress.status("Algorithm is running...");
    RunMatrix matrix;
    // A step width that is refused needs no matrix.
    if (stepWidthUsable(sequentialStepWidth(params))) {
        RunMatrixSettings read;
        read.knear = params.knear;
        read.keepRows = true;
        matrix = readRunMatrix(matrixPath, read);
    }
    if (matrixChangedWhileRead(matrix, matrixPath, progress)) return RunStatus::MatrixChanged;
    return runSequential(params, matrix, experimentPath, progress);
}

RunStatus SequentalClusteringAlgorithm(const ClusteringParams& params, const RunMatrix& matrix,
                                       const std::string& experimentPath, ProgressSink& progress) {
    progress.status("Algorithm is running...");
    return runSequential(params, matrix, experimentPath, progress);
}

}  // namespace pxc
