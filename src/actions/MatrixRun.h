#pragma once
// A clustering run on a distance matrix held in memory (an array of a calling program,
// such as the Python module): the parameter checks of Save, the point limit, and the
// run with its records. Asked to, it first writes the matrix as `pxc distances` writes
// numbers and the experiment naming it, so `pxc run --again` and the desktop program
// take up what was run; otherwise the records go to a temporary folder that is removed
// afterwards. The outcome holds the experiment's text for the readers of the records.
// A feature table of more items than a matrix holds runs the same way on the
// neighbour-graph file that `pxc neighbours` writes for it.
#include <string>
#include <vector>

#include "actions/ParameterSweep.h"
#include "engine/ProgressSink.h"
#include "engine/clustering.h"
#include "engine/FeatureDistances.h"
#include "files/ExperimentFile.h"

namespace pxc {

// What a run on data held in memory is asked, whatever the data.
struct InMemoryRunOrder {
    Method method = Method::Superparamagnetic;
    // The parameters given, one text each; the others keep the main window's defaults.
    std::vector<ParameterValues> values;
    // The experiment file to write and run; its input (matrix or graph) goes beside it.
    // Empty: the run leaves no file behind.
    std::string experimentPath;
    bool force = false;  // replace an existing input or experiment that holds no results
    // How the caller names another output, ending a refusal of one.
    std::string otherFile = "choose another experiment file";
};

// The matrix goes beside the experiment as <stem>_matrix.txt.
struct MatrixRunRequest : InMemoryRunOrder {
    const double* distances = nullptr;  // points x points values, row after row
    int points = 0;
};

struct MatrixRunOutcome {
    RunStatus status = RunStatus::ExperimentNotWritable;
    // Why nothing was run, one line each (parameters, matrix, files); nothing written.
    std::vector<std::string> problems;
    std::vector<std::string> notices;  // what Save would also say (nothing refused)
    // Why the run failed or stopped, and what became of the experiment file.
    std::string error;
    ExperimentInput input;
    std::string experimentText;  // the experiment file after a completed run
    std::string matrixPath;      // the matrix written, when an experiment was asked for

    bool completed() const { return problems.empty() && status == RunStatus::Completed; }
};

// Runs the method on the matrix. Runs of one process take turns (the engines share the
// process's random generator), so each gives the records a `pxc run` process gives. A
// stop asked through `progress` ends the run at the next temperature or tree node and
// leaves the experiment at its 16 input lines.
MatrixRunOutcome runOnMatrix(const MatrixRunRequest& request, ProgressSink& progress);

// The graph goes beside the experiment as <stem>_neighbours.txt; it holds the run's k
// neighbours per item.
struct FeatureRunRequest : InMemoryRunOrder {
    FeatureTable table;  // items x features, row after row
    DistanceMetric metric = DistanceMetric::Euclidean;
    bool standardize = false;
    // How the table is named in the graph file's header and in refusals.
    std::string source = "(array)";
};

// Finds every item's k nearest neighbours as `pxc neighbours` does (exact search),
// writes the graph file and the experiment naming it, and runs it as `pxc run` does
// (superparamagnetic only: a sequential experiment is refused as for a graph file).
// For tables of more than maxindex items; `matrixPath` of the outcome is the graph's.
MatrixRunOutcome runOnFeatureGraph(FeatureRunRequest request, ProgressSink& progress);

// "<stem>_matrix.txt" beside the experiment.
std::string matrixPathOfExperiment(const std::string& experimentPath);
// "<stem>_neighbours.txt" beside the experiment.
std::string graphPathOfExperiment(const std::string& experimentPath);

}  // namespace pxc
