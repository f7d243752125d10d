#pragma once
// The sequential clustering run: builds the binary clustering tree node by node and
// appends each node's record to the experiment file before its children are computed.
#include <string>
#include <vector>

#include "engine/clustering.h"

namespace pxc {

// Sets the status "Algorithm is running..." first (before the matrix is read) and
// "Calculations have been completed" when the run completed. A refusal (any status but
// Completed) is reported through progress.error() and leaves the experiment file as it
// was. A stop asked through the sink ends the run before the next tree node or
// temperature without a message; the caller cleans the file. A neighbour-graph file in
// place of the matrix is refused (GraphNotUsable) with sequentialOnGraphMessage.
RunStatus SequentalClusteringAlgorithm(const ClusteringParams& params,
                                       const std::string& matrixPath,
                                       const std::string& experimentPath,
                                       ProgressSink& progress);

struct RunMatrix;

// Why a sequential run cannot take the neighbour-graph file at `graphPath`.
std::string sequentialOnGraphMessage(const std::string& graphPath);

// The same run on a matrix already read (readRunMatrix with knear and keepRows), with
// the same statuses.
RunStatus SequentalClusteringAlgorithm(const ClusteringParams& params, const RunMatrix& matrix,
                                       const std::string& experimentPath, ProgressSink& progress);

// The step width of the sequential run: (Tmax - Tmin) / NTsteps, at least deltaTmin.
double sequentialStepWidth(const ClusteringParams& params);

// Node numbers above this are never split.
constexpr long long kLastSplittableNode = 99999999;

// Input of the stable-cluster search of one tree node.
struct StableClusterInput {
    int NP = 0;          // points of the node
    int stepnumber = 0;  // temperature steps to examine (at most the steps recorded)
    // Label of point i at step s (1-based) is labels[(s - 1) * NP + i].
    const std::vector<int>* labels = nullptr;
    int mins = 15;
    int stabmin = 4;
    double deltaT = 0.0;
    double toleranz = 5.0;
};

struct StableClusterResult {
    bool nostruc = true;
    // [0] points of the stable cluster, [1] T_ferro, [2] T_cl.
    double stablesize[3] = {0.0, 0.0, 0.0};
    // The run-wide numbers of the stable cluster's points and of the remaining points.
    std::vector<int> StableClusterNumbers[2];
};

// Finds the cluster whose size stayed within the tolerance over the most consecutive
// steps. A node without a recorded stability run (no steps, or stabmin = 1 with no
// cluster kept for two steps) has no structure.
StableClusterResult biggest(const StableClusterInput& input, const std::vector<int>& MDDRNumber);

}  // namespace pxc
