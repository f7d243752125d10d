#pragma once
// Running an experiment, once for every front end. `pxc run` and the Python module
// hand over an experiment file, which is read and checked once; the desktop's Start
// hands over what its window holds (checked there, the matrix at Save). Either way the
// experiment's lock is held from the start to the end, the method runs with the same
// status texts, a run that stopped or failed part-way leaves the file with its 16
// input lines, and the end comes back as an outcome the front end only shows.
//
// The steps are separate (prepare, execute, finish) because the desktop runs the
// method on a worker thread while it prepares and finishes on the window's thread;
// run() does the last two on one thread, runExperiment() all three.
#include <string>
#include <vector>

#include "engine/ClusteringParams.h"
#include "engine/ProgressSink.h"
#include "engine/RunMatrix.h"
#include "engine/clustering.h"
#include "files/RunLock.h"

namespace pxc {

// What `pxc run` and the Python module ask for.
struct RunExperimentInput {
    std::string experimentPath;
    bool again = false;  // a file that holds results is cut back to its 16 input lines first
};

// What the desktop's Start asks for: copies of the window's values, so the window may
// change while the run goes on.
struct RunRequest {
    ClusteringParams params;
    std::string matrixPath;
    std::string experimentPath;
    bool sequential = false;
};

enum class RunEnd {
    Refused,    // nothing ran and no file changed: `refusal` (or `messages`) says why
    Completed,  // the records follow the 16 input lines
    Stopped,    // asked to stop through the progress sink
    Failed,     // the engine refused, a write failed, or an exception ended the run
    Changed,    // another program changed the experiment file: it is left as it is
};

struct RunOutcome {
    RunEnd end = RunEnd::Refused;
    RunStatus status = RunStatus::Completed;  // the engine's, when it ran
    // Refused: one line naming the file, line and value at fault, control bytes escaped.
    std::string refusal;
    // The engine's messages, as they also went to the progress sink's error().
    std::vector<std::string> messages;
    bool threw = false;   // an exception ended the run
    std::string failure;  // what it said
    // The run may have written part of its records: the file was put back to its 16
    // input lines, unless that failed (restored false, restoreError why).
    bool partial = false;
    bool restored = true;
    std::string restoreError;
};

class ExperimentRun {
public:
    ExperimentRun() = default;
    ExperimentRun(const ExperimentRun&) = delete;
    ExperimentRun& operator=(const ExperimentRun&) = delete;

    // From an experiment file: reads it once, takes its lock, checks method, results
    // header, earlier results, parameters and the matrix (reading the matrix for the
    // run in the same pass; a neighbour-graph file is read with its graph check), then
    // cuts earlier results (`again`). A matrix of too many
    // points gets the engine's message through progress.error(). False when refused:
    // refused() says why and nothing on disk has changed.
    bool prepare(const RunExperimentInput& input, ProgressSink& progress);
    // From the desktop's window: takes the experiment's lock; the run reads the matrix.
    bool prepare(const RunRequest& request);
    // From a matrix held in memory (the Python module's arrays, read by
    // runMatrixFromValues with the request's knear, rows kept for the sequential run):
    // takes the experiment's lock; the run takes `matrix` instead of reading a file.
    bool prepare(const RunRequest& request, RunMatrix matrix);
    const RunOutcome& refused() const { return m_refused; }

    // Runs the method; may be called on another thread than prepare and finish. Sets
    // the status texts of either method ("Computing the neighborhood matrix..." when
    // it reads the matrix for the superparamagnetic run), reports through `progress`,
    // and stops at the next temperature or tree node once progress.stopRequested().
    RunStatus execute(ProgressSink& progress);

    // After execute() returned `status` or threw (threw, failure): cuts partial
    // records, releases the lock and tells how the run ended.
    RunOutcome finish(RunStatus status, bool threw = false, const std::string& failure = std::string());

    // execute() and finish() on this thread; an exception of the run ends it as a failure.
    RunOutcome run(ProgressSink& progress);

    const RunRequest& request() const { return m_request; }
    // The prepared run is on a neighbour-graph file (runs that may take long).
    bool onGraph() const { return m_graphRead; }

private:
    bool refuse(const std::string& text);

    RunRequest m_request;
    bool m_matrixRead = false;  // m_matrix holds the matrix, read and checked
    RunMatrix m_matrix;
    bool m_graphRead = false;  // m_graph holds the graph of a neighbour-graph file
    NeighbourGraph m_graph;
    RunLock m_lock;
    RunOutcome m_refused;
    std::vector<std::string> m_messages;  // written by execute(), read by finish()
};

// prepare, execute and finish in one call (pxc run, the Python module). Exceptions of
// the run end it as a failure; the outcome tells.
RunOutcome runExperiment(const RunExperimentInput& input, ProgressSink& progress);

}  // namespace pxc
