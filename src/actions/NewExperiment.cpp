/*
 * Turns one request into experiment files in two phases: everything is checked first, then the
 * files are written one by one. The values given are expanded into parameter sets, and the target
 * at index k belongs to the set at index k in the checks, the messages and the writes. Checks
 * collect their findings in the outcome's problems, and a stage that leaves any there ends the
 * call before the next one starts. The path naming and the target check are also open to callers
 * that place an experiment of their own.
 */
#include "actions/NewExperiment.h"

#include "actions/ExperimentState.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/EscapedText.h"
#include "engine/RunSetup.h"
#include "files/CheckedMatrix.h"
#include "files/ExperimentReset.h"
#include "files/LadderLimit.h"
#include "files/OutputTarget.h"
#include "files/RunLock.h"
#include "files/PathNames.h"

namespace fs = std::filesystem;

namespace pxc {

namespace {

// The lines of a check report, each a problem of its own.
void addLines(const std::string& report, const std::string& prefix, std::vector<std::string>& to) {
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // A line of nothing but spaces is empty by now and is dropped, so a blank report adds no
        // problem. The callers rely on that, since they read an empty list as a pass.
        if (!line.empty()) to.push_back(prefix + line);
    }
}

std::string fileName(const std::string& path) { return fs::path(path).filename().string(); }

// One parameter with two or more texts is enough. The answer decides whether the request's output
// is read as a file or as a folder.
bool isSweep(const NewExperimentRequest& request) {
    for (const ParameterValues& v : request.values)
        if (v.texts.size() > 1) return true;
    return false;
}

// Where each experiment goes: the file asked for, or one per combination in the folder.
std::vector<std::string> targetPaths(const NewExperimentRequest& request, const std::vector<SweepPoint>& points) {
    // For a matrix d/m.txt the stem is m_spmc, or m_sc for the sequential method, so experiments
    // of both methods can lie beside one matrix.
    const std::string stem = pathWithoutExtension(fileName(request.matrixPath)) +
                             (request.method == Method::Sequential ? "_sc" : "_spmc");
    std::vector<std::string> targets;
    if (!isSweep(request)) {
        targets.push_back(!request.output.empty()
                              ? request.output
                              : (fs::path(request.matrixPath).parent_path() / (stem + ".txt")).string());
        return targets;
    }
    const fs::path folder = request.output.empty() ? fs::path(request.matrixPath).parent_path() : fs::path(request.output);
    // The order of the points is kept, because the callers pair targets and points by index.
    for (const SweepPoint& point : points) targets.push_back((folder / (stem + point.namePart + ".txt")).string());
    return targets;
}

// Why `target` may not be written; empty when it may.
std::string targetProblem(const std::string& target, const NewExperimentRequest& request) {
    // A default OutputTarget is made just to borrow its standard wording for naming another file.
    return experimentTargetProblem(target, request.matrixPath, request.force, OutputTarget().otherFile);
}


// Goes through every set before answering, so the faults of a whole sweep are reported in one
// call.
bool checkParameters(const NewExperimentRequest& request, const std::vector<SweepPoint>& points,
                     const std::vector<std::string>& targets, NewExperimentOutcome& outcome) {
    for (std::size_t k = 0; k < points.size(); ++k) {
        // In a sweep each problem names the experiment it belongs to.
        const std::string prefix = points.size() > 1 ? fileName(targets[k]) + ": " : "";
        addLines(emptyFieldReport(points[k].texts, true), prefix, outcome.problems);
        addLines(runParameterReport(points[k].texts, request.method), prefix, outcome.problems);
    }
    return outcome.problems.empty();
}

// Reads the matrix once and holds the result against each set. Problems refuse the request, while
// notices are added only when no problem is left and do not stop the writing.
bool checkMatrix(const NewExperimentRequest& request, const std::vector<SweepPoint>& points,
                 const std::vector<std::string>& targets, NewExperimentOutcome& outcome) {
    const CheckedMatrix checked = CheckedMatrix::check(request.matrixPath);
    const MatrixCheckResult& result = checked.result;
    // The point limit is asked before validity, so a matrix that is too large is refused with the
    // limit's own message.
    if (tooManyPoints(result)) {
        outcome.problems.push_back(tooManyPointsText(result.rows));
        return false;
    }
    if (!result.valid()) {
        outcome.problems.push_back(std::string(kMatrixNotValidText) + ": " + matrixFault(request.matrixPath, result));
        return false;
    }
    const std::string sequential = sequentialGraphProblem(result, request.method);
    if (!sequential.empty()) {
        outcome.problems.push_back(sequential);
        return false;
    }
    for (std::size_t k = 0; k < points.size(); ++k) {
        // These texts have already been through checkParameters, so the result of parseInteger is
        // not looked at again. This is one reason why checkMatrix has to come second.
        long knear = 0;
        parseInteger(points[k].texts[P_knear], knear);
        const std::string fewer = graphNeighboursProblem(result, knear);
        if (!fewer.empty()) outcome.problems.push_back((points.size() > 1 ? fileName(targets[k]) + ": " : "") + fewer);
    }
    if (!outcome.problems.empty()) return false;
    for (std::size_t k = 0; k < points.size(); ++k) {
        long mins = 0;
        parseInteger(points[k].texts[P_mins], mins);
        // With 100 rows and a minimum of 150 the notice is given and the experiment is still
        // written; with exactly 150 rows there is no notice.
        if (result.rows < mins)
            outcome.notices.push_back((points.size() > 1 ? fileName(targets[k]) + ": " : "") +
                                      "Attention: Matrix dimension is smaller than minimal cluster detection size");
    }
    return true;
}

}  // namespace

std::string matrixPathFromExperiment(const std::string& matrixPath, const std::string& experimentFolder) {
    std::error_code ec;
    // Folds "." and ".." away, so /a/b/../m.txt is stored as /a/m.txt and its parent folder is the
    // right one to compare.
    const fs::path matrix = fs::absolute(matrixPath, ec).lexically_normal();
    // The parent path of a bare file name is empty, which here means the current folder.
    const fs::path folder = fs::absolute(experimentFolder.empty() ? "." : experimentFolder, ec);
    // Compares the folders themselves and not their spelling, so one reached through a symbolic
    // link still matches. A folder that does not exist sets ec and compares as false, which gives
    // the absolute path.
    if (fs::equivalent(matrix.parent_path(), folder, ec)) return matrix.filename().string();
    return matrix.string();
}

// `force` reaches only the general output check. A file being run or holding results is refused
// whatever its value.
std::string experimentTargetProblem(const std::string& target, const std::string& matrixPath, bool force,
                                    const std::string& otherFile) {
    OutputTarget output;
    output.path = target;
    output.kind = OutputKind::Experiment;
    output.force = force;
    output.inputs = {{matrixPath, "the matrix file"}};
    output.otherFile = otherFile;
    std::string problem = outputTargetProblem(output);
    if (!problem.empty()) return problem;
    std::error_code ec;
    if (fs::is_directory(target, ec)) return escapeControlBytes(target) + " is a folder";
    if (!fs::exists(target, ec)) return "";
    // Asked before the results, so an experiment in progress is reported as being run even if
    // records are already in it.
    if (const auto holder = runLockHolder(target)) return beingRunMessage(target, *holder);
    if (holdsResults(target))
        return escapeControlBytes(target) +
               " holds the results of a run; move it away first (an experiment with results is never replaced)";
    return "";
}

NewExperimentOutcome newExperiments(const NewExperimentRequest& request) {
    NewExperimentOutcome outcome;
    // Combinations and names follow the order of the file, whatever the order given.
    std::vector<ParameterValues> values = request.values;
    // Puts the parameters in table order, which also fixes the order of the name parts. Being
    // stable, the sort keeps repeated entries of one parameter in the order given.
    std::stable_sort(values.begin(), values.end(),
                     [](const ParameterValues& a, const ParameterValues& b) { return a.parameter < b.parameter; });
    std::vector<SweepPoint> points;
    std::string error;
    if (!sweepCombinations(defaultParameterTexts(), values, points, error)) {
        outcome.problems.push_back(error);
        return outcome;
    }
    const std::vector<std::string> targets = targetPaths(request, points);
    // Save's order: the parameters, then the matrix, then the file.
    if (!checkParameters(request, points, targets, outcome)) return outcome;
    if (!checkMatrix(request, points, targets, outcome)) return outcome;
    // All targets are tested before the first write, so one occupied file holds back the whole
    // sweep and each refused target is listed.
    for (const std::string& target : targets) {
        const std::string problem = targetProblem(target, request);
        if (!problem.empty()) outcome.problems.push_back(problem);
    }
    if (!outcome.problems.empty()) return outcome;

    // Done only after every check has passed, so a refused request leaves no new folder. It must
    // also precede the loop below, where matrixPathFromExperiment can match only a folder that
    // exists. A folder already there is no error.
    if (isSweep(request) && !request.output.empty()) {
        std::error_code ec;
        fs::create_directories(request.output, ec);
        if (ec) {
            outcome.problems.push_back("cannot create the folder " + escapeControlBytes(request.output) + ": " +
                                       ec.message());
            return outcome;
        }
    }
    for (std::size_t k = 0; k < points.size(); ++k) {
        ExperimentInput input;
        input.params = points[k].texts;
        input.method = request.method;
        input.matrixPath = matrixPathFromExperiment(request.matrixPath, fs::path(targets[k]).parent_path().string());
        // The writer holds the experiment's lock while it replaces the file.
        if (!writeExperimentFile(targets[k], input, error)) {
            // Earlier files stay on disk and in `written`: if the third of five fails, two are
            // named and ok remains false.
            outcome.problems.push_back(escapeControlBytes(error));
            return outcome;
        }
        outcome.written.push_back(targets[k]);
    }
    outcome.ok = true;
    return outcome;
}

}  // namespace pxc
