#include "actions/RunExperiment.h"

#include <exception>
#include <sstream>

#include "engine/EscapedText.h"
#include "engine/InputFile.h"
#include "engine/MappedFile.h"
#include "engine/NeighbourGraphFile.h"
#include "engine/RunSetup.h"
#include "engine/sequential_cl.h"
#include "files/ExperimentFile.h"
#include "files/ExperimentReset.h"
#include "files/LadderLimit.h"
#include "files/MatrixCheck.h"
#include "files/MatrixLocation.h"
#include "files/ParameterSet.h"
#include "files/TextFile.h"

namespace pxc {

namespace {

// The report lines of the parameter check as one line.
std::string oneLine(const std::string& report) {
    std::string line;
    std::istringstream in(report);
    for (std::string part; std::getline(in, part);) {
        while (!part.empty() && part.back() == ' ') part.pop_back();
        if (part.empty()) continue;
        if (!line.empty()) line += " ";
        line += part;
    }
    return line;
}

// Each line of a parameter report with the file line and text of the parameter it
// names: "... 'k nearest neighbors'. (line 2: 'k=5')".
std::string withParameterLines(const std::string& report, const ParameterTexts& texts) {
    std::string annotated;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        for (int p = 0; p < P_Count; ++p) {
            if (line.find(std::string("'") + parameterTable()[p].label + "'") == std::string::npos) continue;
            line += " (line " + std::to_string(p + 2) + ": " + quotedExcerpt(texts[p]) + ")";
            break;
        }
        annotated += line + "\n";
    }
    return annotated;
}

// Passes every report on and keeps the engine's messages for the outcome.
class MessageKeeper : public ProgressSink {
public:
    MessageKeeper(ProgressSink& target, std::vector<std::string>& messages) : m_target(target), m_messages(messages) {}
    void gauge(int value) override { m_target.gauge(value); }
    void status(const std::string& text) override { m_target.status(text); }
    void error(const std::string& text) override {
        m_messages.push_back(text);
        m_target.error(text);
    }
    void temperature(double T, int step) override { m_target.temperature(T, step); }
    void treeNode(long long node, int points) override { m_target.treeNode(node, points); }
    bool stopRequested() const override { return m_target.stopRequested(); }

private:
    ProgressSink& m_target;
    std::vector<std::string>& m_messages;
};

}  // namespace

bool ExperimentRun::refuse(const std::string& text) {
    m_lock.release();
    m_refused = RunOutcome();
    m_refused.refusal = escapeControlBytes(text);
    return false;
}

bool ExperimentRun::prepare(const RunExperimentInput& input, ProgressSink& progress) {
    const std::string& path = input.experimentPath;
    m_matrixRead = false;
    m_matrix = RunMatrix();
    m_graphRead = false;
    m_graph = NeighbourGraph();
    // Held until the run has ended and the file is cleaned up: no second run or
    // rewrite of this experiment meanwhile, so what is read here stays true.
    std::string error;
    if (!m_lock.acquire(path, error)) return refuse(error);
    std::string bytes;
    ExperimentInput experiment;
    std::vector<std::string> lines;
    if (!readFileBytes(path, bytes, error) || !readExperimentText(path, decodeText(bytes), experiment, &lines, error))
        return refuse(error);

    const std::string shownPath = escapeControlBytes(path);
    // The run appends 8-bit text: a UTF-16 file would end up half in each encoding, and
    // --again would cut it by bytes, not characters. The file stays as it is.
    if (hasUtf16Mark(bytes))
        return refuse(shownPath + " is UTF-16 text, to which a run cannot append its records; save it again "
                                  "from the main window (Save writes UTF-8) or convert it to UTF-8");
    if (experiment.method == Method::None)
        return refuse(shownPath + " line 15: unknown method " + quotedExcerpt(experiment.methodLine));
    const bool spmc = experiment.method == Method::Superparamagnetic;
    const std::string header = spmc ? kHeaderSpmc : kHeaderSc;
    if (lines.size() < 16 || lines[15] != header)
        return refuse(shownPath + " line 16: expected the results header '" + header + "'" +
                      (lines.size() < 16 ? ", the file ends before it" : ", found " + quotedExcerpt(lines[15])));
    const InputPart part = scanInputPart(bytes, kExperimentInputLines);
    if (holdsRecords(bytes, part) && !input.again)
        return refuse(shownPath + " already holds results after line 16; use --again to discard them and run anew");

    // The parameter check of Save: numbers, ranges and a ladder that ends.
    const std::string report = runParameterReport(experiment.params, experiment.method);
    if (!report.empty()) return refuse(shownPath + ": " + oneLine(withParameterLines(report, experiment.params)));
    m_request.params = toClusteringParams(experiment.params);
    m_request.experimentPath = path;
    m_request.sequential = !spmc;

    if (experiment.matrixPath.empty()) return refuse(shownPath + " line 14: no matrix file is named");
    m_request.matrixPath = resolveMatrixPath(experiment.matrixPath, path);
    const std::string& matrixPath = m_request.matrixPath;
    // The matrix is named as line 14 gives it; a problem with the file names the path
    // it was looked for under.
    const std::string matrixName = "matrix '" + escapeControlBytes(experiment.matrixPath) + "'";
    const auto refuseMatrixFile = [&](const std::string& problem) {
        return refuse(matrixPath == experiment.matrixPath ? "matrix " + problem : matrixName + ": " + problem);
    };
    // A device would never end and a FIFO would block the reading below.
    const std::string fileProblem = inputFileProblem(matrixPath);
    if (!fileProblem.empty()) return refuseMatrixFile(fileProblem);

    // A neighbour-graph file in place of the matrix (told by its first line): read and
    // checked whole, its first knear neighbours per point kept.
    if (isGraphFile(matrixPath)) {
        if (!spmc) return refuse(sequentialOnGraphMessage(experiment.matrixPath));
        GraphReadSettings graphReading;
        graphReading.knear = m_request.params.knear;
        const GraphFileRead graphFile = readGraphFile(matrixPath, graphReading);
        if (!graphFile.ok)
            return refuse(graphFileMessage(experiment.matrixPath,
                                           graphFile.changed ? std::string(kFileChangedWhileRead) + "; nothing was written"
                                                             : graphFile.error));
        if ((part.moreAfter || part.lineEndMissing) &&
            !resetToInputPart(path, std::move(bytes), kExperimentInputLines, error))
            return refuse(error);
        m_graph = graphFromNeighbourLists(graphFile.lists, m_request.params.knear);
        m_graphRead = true;
        return true;
    }

    // One pass over the file checks it and reads it for the run.
    RunMatrixSettings reading;
    reading.knear = m_request.params.knear;
    reading.keepRows = !spmc;
    CheckedMatrixRead read = checkAndReadMatrix(matrixPath, reading);
    // The point limit comes first: the engine counts lines before it reads any number,
    // and its message is the engine's.
    if (read.lines > maxindex) {
        refuse("");
        m_refused.status = RunStatus::TooManyPoints;
        m_refused.messages.push_back(tooManyPointsMessage(read.lines));
        progress.error(m_refused.messages.back());
        return false;
    }
    const MatrixCheckResult& check = read.check;
    if (check.status == MatrixStatus::NotOpened) return refuseMatrixFile(check.reason());
    if (!check.valid()) return refuse(matrixName + ": " + check.reason());

    // Records go right after the results header: cut earlier results (--again) and make
    // sure the header line is ended.
    if ((part.moreAfter || part.lineEndMissing) &&
        !resetToInputPart(path, std::move(bytes), kExperimentInputLines, error))
        return refuse(error);
    m_matrix = std::move(read.matrix);
    m_matrixRead = true;
    return true;
}

bool ExperimentRun::prepare(const RunRequest& request) {
    m_request = request;
    m_matrixRead = false;
    m_matrix = RunMatrix();
    std::string error;
    if (!m_lock.acquire(request.experimentPath, error)) return refuse(error);
    return true;
}

bool ExperimentRun::prepare(const RunRequest& request, RunMatrix matrix) {
    if (!prepare(request)) return false;
    m_matrix = std::move(matrix);
    m_matrixRead = true;
    return true;
}

RunStatus ExperimentRun::execute(ProgressSink& progress) {
    m_messages.clear();
    MessageKeeper sink(progress, m_messages);
    const RunRequest& job = m_request;
    if (job.sequential) {
        return m_matrixRead ? SequentalClusteringAlgorithm(job.params, m_matrix, job.experimentPath, sink)
                            : SequentalClusteringAlgorithm(job.params, job.matrixPath, job.experimentPath, sink);
    }
    if (m_graphRead) return ClusteringAlgorithmOnGraph(job.params, m_graph, job.experimentPath, sink);
    if (m_matrixRead) return ClusteringAlgorithm(job.params, m_matrix, job.experimentPath, sink);
    // The run sets "Algorithm is running..." once the neighbour graph is built.
    sink.status("Computing the neighborhood matrix...");
    return ClusteringAlgorithm(job.params, job.matrixPath, job.experimentPath, sink);
}

RunOutcome ExperimentRun::finish(RunStatus status, bool threw, const std::string& failure) {
    RunOutcome outcome;
    outcome.status = status;
    outcome.messages = std::move(m_messages);
    m_messages.clear();
    outcome.threw = threw;
    outcome.failure = failure;
    if (threw) outcome.end = RunEnd::Failed;
    else if (status == RunStatus::Completed) outcome.end = RunEnd::Completed;
    else if (status == RunStatus::Stopped) outcome.end = RunEnd::Stopped;
    else if (status == RunStatus::ExperimentChanged) outcome.end = RunEnd::Changed;
    else outcome.end = RunEnd::Failed;
    // A refusal of the engine wrote nothing; a stop, a failed write or an exception may
    // have left part of the records, which must not stay in the file.
    outcome.partial = threw || status == RunStatus::Stopped || status == RunStatus::WriteFailed;
    if (outcome.partial)
        outcome.restored = resetToInputPart(m_request.experimentPath, kExperimentInputLines, outcome.restoreError);
    m_matrix = RunMatrix();
    m_matrixRead = false;
    m_graph = NeighbourGraph();
    m_graphRead = false;
    m_lock.release();
    return outcome;
}

RunOutcome ExperimentRun::run(ProgressSink& progress) {
    RunStatus status = RunStatus::Completed;
    bool threw = false;
    std::string failure;
    try {
        status = execute(progress);
    } catch (const std::exception& e) {
        threw = true;
        failure = e.what();
    } catch (...) {
        threw = true;
        failure = "unknown error";
    }
    return finish(status, threw, failure);
}

RunOutcome runExperiment(const RunExperimentInput& input, ProgressSink& progress) {
    ExperimentRun run;
    if (!run.prepare(input, progress)) return run.refused();
    return run.run(progress);
}

}  // namespace pxc
