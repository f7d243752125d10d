#include "actions/MatrixRun.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <sstream>

#include "actions/NewExperiment.h"
#include "actions/RunExperiment.h"
#include "engine/EscapedText.h"
#include "engine/RunMatrix.h"
#include "engine/RunSetup.h"
#include "files/CheckedMatrix.h"
#include "files/DistanceMatrixFile.h"
#include "files/LadderLimit.h"
#include "files/OutputTarget.h"
#include "files/PathNames.h"
#include "files/PointsNeighbours.h"
#include "files/TextFile.h"

namespace fs = std::filesystem;

namespace pxc {

namespace {

// The lines of a check report, each a problem of its own.
void addLines(const std::string& report, std::vector<std::string>& to) {
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) to.push_back(line);
    }
}

// A folder of its own for the records of a run that leaves no file, removed with
// whatever it holds when the run is over.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "pxc-run.XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The engines draw from the process's one random generator: runs take turns.
std::mutex& engineTurn() {
    static std::mutex turn;
    return turn;
}

// The first value that a matrix file could not hold, as a problem; empty when all are
// finite.
std::string nonFiniteValue(const double* values, int points) {
    const std::size_t n = static_cast<std::size_t>(points);
    for (std::size_t k = 0; k < n * n; ++k)
        if (!std::isfinite(values[k])) {
            std::ostringstream text;
            text << "distance matrix row " << k / n << ", column " << k % n << ": " << values[k]
                 << " is not a finite number";
            return text.str();
        }
    return "";
}

// The one parameter set of the run, checked as Save checks it, into outcome.input;
// false with the problems in the outcome.
bool checkParameters(const std::vector<ParameterValues>& values, Method method, MatrixRunOutcome& outcome) {
    std::vector<SweepPoint> sets;
    std::string error;
    if (!sweepCombinations(defaultParameterTexts(), values, sets, error)) {
        outcome.problems.push_back(error);
        return false;
    }
    if (sets.size() != 1) {
        outcome.problems.push_back("one value per parameter: a run is one parameter set");
        return false;
    }
    outcome.input.params = sets.front().texts;
    outcome.input.method = method;
    // Save's order: the parameters, then the matrix.
    addLines(emptyFieldReport(outcome.input.params, true), outcome.problems);
    addLines(runParameterReport(outcome.input.params, method), outcome.problems);
    return outcome.problems.empty();
}

// Writes the experiment naming the input file (matrix or graph) written beside it.
bool writeExperimentNaming(const std::string& inputPath, Method method, const std::vector<ParameterValues>& values,
                           const std::string& experiment, bool force, MatrixRunOutcome& outcome) {
    NewExperimentRequest save;
    save.matrixPath = inputPath;
    save.method = method;
    save.values = values;
    save.output = experiment;
    save.force = force;
    const NewExperimentOutcome saved = newExperiments(save);
    outcome.problems.insert(outcome.problems.end(), saved.problems.begin(), saved.problems.end());
    return saved.ok;
}

// True when the experiment and its input (outcome.matrixPath, a file of `kind`) may be
// written; otherwise the problems are in the outcome.
bool outputsFree(const InMemoryRunOrder& order, OutputKind kind, MatrixRunOutcome& outcome) {
    OutputTarget input;
    input.path = outcome.matrixPath;
    input.kind = kind;
    input.force = order.force;
    input.inputs = {{order.experimentPath, "the experiment file"}};
    input.otherFile = order.otherFile;
    for (const std::string& problem :
         {experimentTargetProblem(order.experimentPath, outcome.matrixPath, order.force, order.otherFile),
          outputTargetProblem(input)})
        if (!problem.empty()) outcome.problems.push_back(problem);
    return outcome.problems.empty();
}

// Writes the matrix beside the experiment and the experiment naming it.
bool writeExperiment(const MatrixRunRequest& request, MatrixRunOutcome& outcome) {
    const std::string& experiment = request.experimentPath;
    outcome.matrixPath = matrixPathOfExperiment(experiment);
    if (!outputsFree(request, OutputKind::Matrix, outcome)) return false;

    const std::size_t n = static_cast<std::size_t>(request.points);
    const double* values = request.distances;
    const DistanceWriteResult written = writeDistanceMatrix(
        outcome.matrixPath, request.points,
        [values, n](int i, std::vector<double>& row) { row.assign(values + i * n, values + (i + 1) * n); }, {});
    if (!written.ok) {
        outcome.problems.push_back(escapeControlBytes(written.error));
        return false;
    }
    return writeExperimentNaming(outcome.matrixPath, request.method, request.values, experiment, request.force,
                                 outcome);
}

// The end of a run in the outcome: the records of a completed one, or why not in the
// words of pxc run.
void takeOutcome(const RunOutcome& run, const std::string& experimentPath, MatrixRunOutcome& outcome) {
    outcome.status = run.status;
    std::string error;
    if (run.end == RunEnd::Completed) {
        if (!readTextFile(experimentPath, outcome.experimentText, error)) {
            outcome.status = RunStatus::WriteFailed;
            outcome.error = error;
        }
        return;
    }
    std::vector<std::string> lines = run.messages;
    if (run.end == RunEnd::Refused) {
        if (!run.refusal.empty()) lines.push_back(run.refusal);
        outcome.problems = lines;
        return;
    }
    if (run.threw) lines.push_back(run.failure);
    if (run.end != RunEnd::Changed) {
        const std::string what = run.end == RunEnd::Stopped ? "stopped" : "the run failed";
        lines.push_back(what + "; " +
                        (run.restored ? escapeControlBytes(experimentPath) + " is back to its 16 input lines"
                                      : escapeControlBytes(run.restoreError)));
    }
    for (const std::string& line : lines) outcome.error += (outcome.error.empty() ? "" : "\n") + line;
}

// Runs the experiment written beside its matrix file, as pxc run does.
void runExperimentFile(const std::string& experimentPath, ProgressSink& progress, MatrixRunOutcome& outcome) {
    RunExperimentInput input;
    input.experimentPath = experimentPath;
    RunOutcome run;
    {
        std::lock_guard<std::mutex> turn(engineTurn());
        run = runExperiment(input, progress);
    }
    takeOutcome(run, experimentPath, outcome);
}

// Runs the experiment (its 16 input lines written) on the matrix in memory.
void runInMemory(const MatrixRunRequest& request, const ClusteringParams& params, const std::string& experimentPath,
                 ProgressSink& progress, MatrixRunOutcome& outcome) {
    RunRequest job;
    job.params = params;
    job.experimentPath = experimentPath;
    job.sequential = request.method == Method::Sequential;
    RunMatrixSettings reading;
    reading.knear = params.knear;
    reading.keepRows = job.sequential;
    ExperimentRun run;
    RunOutcome end;
    {
        std::lock_guard<std::mutex> turn(engineTurn());
        end = run.prepare(job, runMatrixFromValues(request.distances, request.points, reading)) ? run.run(progress)
                                                                                                : run.refused();
    }
    takeOutcome(end, experimentPath, outcome);
}

}  // namespace

std::string matrixPathOfExperiment(const std::string& experimentPath) {
    return pathWithoutExtension(experimentPath) + "_matrix.txt";
}

std::string graphPathOfExperiment(const std::string& experimentPath) {
    return pathWithoutExtension(experimentPath) + "_neighbours.txt";
}

MatrixRunOutcome runOnMatrix(const MatrixRunRequest& request, ProgressSink& progress) {
    MatrixRunOutcome outcome;
    std::string error;
    if (!checkParameters(request.values, request.method, outcome)) return outcome;
    if (request.points > maxindex) {
        outcome.problems.push_back(tooManyPointsText(request.points));
        return outcome;
    }
    const std::string nonFinite = nonFiniteValue(request.distances, request.points);
    if (!nonFinite.empty()) {
        outcome.problems.push_back(nonFinite);
        return outcome;
    }
    const ClusteringParams params = toClusteringParams(outcome.input.params);
    if (request.points < params.mins)
        outcome.notices.push_back("Attention: Matrix dimension is smaller than minimal cluster detection size");

    if (!request.experimentPath.empty()) {
        if (!writeExperiment(request, outcome)) return outcome;
        outcome.input.matrixPath = matrixPathFromExperiment(outcome.matrixPath,
                                                            fs::path(request.experimentPath).parent_path().string());
        runExperimentFile(request.experimentPath, progress, outcome);
        return outcome;
    }
    const ScratchFolder scratch;
    if (scratch.path().empty()) {
        outcome.problems.push_back("cannot make a temporary folder for the records of the run");
        return outcome;
    }
    const std::string experimentPath = (fs::path(scratch.path()) / "experiment.txt").string();
    // The records need their input lines before them; the matrix is the caller's array.
    outcome.input.matrixPath = "(array)";
    if (!writeExperimentFile(experimentPath, outcome.input, error)) {
        outcome.problems.push_back(escapeControlBytes(error));
        return outcome;
    }
    runInMemory(request, params, experimentPath, progress, outcome);
    return outcome;
}

MatrixRunOutcome runOnFeatureGraph(FeatureRunRequest request, ProgressSink& progress) {
    MatrixRunOutcome outcome;
    if (!checkParameters(request.values, request.method, outcome)) return outcome;
    MatrixCheckResult graphInput;
    graphInput.graph = true;
    const std::string sequential = sequentialGraphProblem(graphInput, request.method);
    if (!sequential.empty()) {
        outcome.problems.push_back(sequential);
        return outcome;
    }
    const ClusteringParams params = toClusteringParams(outcome.input.params);

    // Without an experiment to keep, graph, experiment and records go to a folder of
    // their own that is removed with them.
    std::optional<ScratchFolder> scratch;
    std::string experiment = request.experimentPath;
    if (experiment.empty()) {
        scratch.emplace();
        if (scratch->path().empty()) {
            outcome.problems.push_back("cannot make a temporary folder for the records of the run");
            return outcome;
        }
        experiment = (fs::path(scratch->path()) / "experiment.txt").string();
    }
    outcome.matrixPath = graphPathOfExperiment(experiment);
    if (!scratch && !outputsFree(request, OutputKind::NeighbourGraph, outcome)) return outcome;

    PointsTable points;
    points.table = std::move(request.table);
    points.itemLines.resize(static_cast<std::size_t>(points.table.items));
    for (std::size_t i = 0; i < points.itemLines.size(); ++i) points.itemLines[i] = static_cast<long>(i) + 1;
    PointsNeighboursRequest search;
    search.distances.metric = request.metric;
    search.distances.standardize = request.standardize;
    search.k = params.knear;
    progress.status("Finding the nearest neighbours...");
    const PointsNeighboursResult graph =
        writePointsNeighbours(request.source, std::move(points), outcome.matrixPath, search);
    if (!graph.ok) {
        outcome.problems.push_back(escapeControlBytes(graph.error));
        return outcome;
    }
    if (!writeExperimentNaming(outcome.matrixPath, request.method, request.values, experiment,
                               request.force || scratch.has_value(), outcome))
        return outcome;
    outcome.input.matrixPath =
        scratch ? request.source
                : matrixPathFromExperiment(outcome.matrixPath, fs::path(experiment).parent_path().string());
    runExperimentFile(experiment, progress, outcome);
    return outcome;
}

}  // namespace pxc
