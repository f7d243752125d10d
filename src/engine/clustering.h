#pragma once
// The superparamagnetic clustering run: reads the distance matrix, builds the
// neighbour graph, walks the temperature ladder and appends the size lines, the line
// "[Results 2]" and the label histories to the experiment file.
#include <string>

#include "engine/ClusteringParams.h"
#include "engine/ProgressSink.h"

namespace pxc {

enum class RunStatus {
    Completed,
    TooManyPoints,          // more than 5000 points: error() got the message; caller exits with 1
    ExperimentNotWritable,  // the experiment file could not be opened for appending
    InvalidParameters,      // e.g. a step width <= 0 for the superparamagnetic run
    Stopped,                // the sink asked to stop; records written so far stay in the file
    WriteFailed,            // a record could not be written: the file holds partial records
    MatrixChanged,          // the matrix file changed while it was read: nothing written
    ExperimentChanged,      // another program replaced or wrote to the file during the run:
                            // error() got the message; the file is not the run's to clean
    GraphNotUsable,         // the neighbour-graph file is not usable, or the method cannot
                            // run on one: error() got the message; nothing written
};

constexpr int maxindex = 5000;  // largest admissible number of points

// Sets the status "Algorithm is running..." once the neighbour graph is built and
// "Calculations have been completed" at the end. A refusal (any status but Completed)
// is reported through progress.error() and leaves the experiment file as it was.
// A matrix file that cannot be opened counts as 0 points. A stop asked through the sink
// ends the run before the next temperature without a message; the caller cleans the file.
// A neighbour-graph file (told by its first line) in place of the matrix is read with
// its first knear neighbours per point and run as ClusteringAlgorithmOnGraph does.
RunStatus ClusteringAlgorithm(const ClusteringParams& params, const std::string& matrixPath,
                              const std::string& experimentPath, ProgressSink& progress);

struct RunMatrix;

// The same run on a matrix already read (readRunMatrix with knear, or a read that also
// checked the file).
RunStatus ClusteringAlgorithm(const ClusteringParams& params, const RunMatrix& matrix,
                              const std::string& experimentPath, ProgressSink& progress);

struct NeighbourGraph;
struct LadderSettings;

// The run on the graph of a neighbour-graph file (graphFromNeighbourLists): the same
// Swendsen-Wang sweeps, the spin correlations measured on the graph's edges only, the
// same records; no limit on the number of points. More than 65535 spin states on more
// than 65536 points is refused (GraphNotUsable).
RunStatus ClusteringAlgorithmOnGraph(const ClusteringParams& params, const NeighbourGraph& graph,
                                     const std::string& experimentPath, ProgressSink& progress);

// "graph file 'PATH': WHY" for a neighbour-graph file the run cannot use.
std::string graphFileMessage(const std::string& graphPath, const std::string& why);
class RecordWriter;

struct LadderEnd;

// The ladder of the superparamagnetic run with its records: the size lines of every
// temperature, "[Results 2]" and one label-history line per point. Returns how the
// ladder ended: stopped through the sink (then without "[Results 2]" and the
// histories), or the temperature at which the stop rule fired (5.0 when it never did).
LadderEnd Simulation(const LadderSettings& settings, const NeighbourGraph& graph,
                     RecordWriter& records, ProgressSink& progress);

}  // namespace pxc
