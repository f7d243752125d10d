// pxc run: runs the method of a freshly saved experiment file and appends its records,
// as Start in the desktop program does.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "cli/CliProgress.h"
#include "cli/RunInterrupt.h"
#include "cli/commands.h"
#include "engine/EscapedText.h"
#include "engine/InputFile.h"
#include "files/TextFile.h"
#include "engine/RunSetup.h"
#include "engine/clustering.h"
#include "engine/sequential_cl.h"
#include "files/ExperimentFile.h"
#include "files/ExperimentReset.h"
#include "files/LadderLimit.h"
#include "files/MatrixCheck.h"
#include "files/MatrixLocation.h"
#include "files/ParameterSet.h"
#include "files/RunLock.h"

namespace pxc::cli {

namespace {

const char* const kRunUsage =
    "usage: pxc run EXPERIMENT [--again] [-q]\n"
    "\n"
    "Runs the method named on line 15 of a freshly saved experiment file (superparamagnetic\n"
    "or sequential clustering) on its matrix and appends the result records to the file.\n"
    "A relative matrix path is looked up from the current folder, then from the\n"
    "experiment file's folder.\n"
    "\n"
    "  --again   the file already holds results: cut it back to its 16 input lines first\n"
    "  -q        no progress lines (one per temperature, on stderr)\n"
    "\n"
    "Ctrl-C (SIGINT) or SIGTERM stops the run before its next temperature or tree node\n"
    "and puts the experiment file back to its 16 input lines; a second one ends it at once.\n"
    "\n"
    "While it runs, the experiment is locked by the file EXPERIMENT.lock beside it (naming\n"
    "the process id and host): a second run or rewrite of it is refused, and the commands\n"
    "reading its results say that a run is going on. A lock left by a process of this\n"
    "host that has ended is taken over. A run whose file another program changes fails,\n"
    "and the file is left as it is.\n"
    "\n"
    "Exit status: 0 done, 1 experiment, parameters or matrix not usable, experiment being\n"
    "run by another process, or the run failed (the file is put back to its 16 input\n"
    "lines unless another program changed it), 2 usage error, 130 stopped by\n"
    "SIGINT, 143 stopped by SIGTERM.\n";

int refuse(const std::string& text) {
    std::cerr << "pxc run: " << escapeControlBytes(text) << "\n";
    return 1;
}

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

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

int cmdRun(const Args& args) {
    if (wantsHelp(args)) {
        std::cout << kRunUsage;
        return 0;
    }
    bool again = false;
    bool quiet = false;
    std::string experimentPath;
    for (const std::string& a : args) {
        if (a == "--again") again = true;
        else if (a == "-q" || a == "--quiet") quiet = true;
        else if (!a.empty() && a[0] == '-') {
            std::cerr << "pxc run: unknown option '" << escapeControlBytes(a) << "'\n\n" << kRunUsage;
            return 2;
        } else if (experimentPath.empty()) experimentPath = a;
        else {
            std::cerr << "pxc run: expected one experiment file\n\n" << kRunUsage;
            return 2;
        }
    }
    if (experimentPath.empty()) {
        std::cerr << "pxc run: expected one experiment file\n\n" << kRunUsage;
        return 2;
    }

    ExperimentInput input;
    std::vector<std::string> lines;
    std::string error;
    if (!readExperimentFile(experimentPath, input, &lines, error)) return refuse(error);
    const std::string& path = experimentPath;
    const std::string shownPath = escapeControlBytes(path);
    // Held until the run has ended and the file is cleaned up: no second run or
    // rewrite of this experiment meanwhile.
    RunLock lock;
    if (!lock.acquire(path, error)) return refuse(error);
    // The run appends 8-bit text: a UTF-16 file would end up half in each encoding, and
    // --again would cut it by bytes, not characters. The file stays as it is.
    if (hasUtf16Mark(readBytes(path).substr(0, 2)))
        return refuse(shownPath + " is UTF-16 text, to which a run cannot append its records; save it again "
                             "from the main window (Save writes UTF-8) or convert it to UTF-8");
    if (input.method == Method::None)
        return refuse(shownPath + " line 15: unknown method " + quotedExcerpt(input.methodLine));
    const bool spmc = input.method == Method::Superparamagnetic;
    const std::string header = spmc ? kHeaderSpmc : kHeaderSc;
    if (lines.size() < 16 || lines[15] != header)
        return refuse(shownPath + " line 16: expected the results header '" + header + "'" +
                      (lines.size() < 16 ? ", the file ends before it"
                                         : ", found " + quotedExcerpt(lines[15])));
    const std::string bytes = readBytes(path);
    const InputPart part = scanInputPart(bytes, kExperimentInputLines);
    if (holdsRecords(bytes, part) && !again)
        return refuse(shownPath + " already holds results after line 16; use --again to discard them and run anew");

    // The parameter check of Save: numbers, ranges and a ladder that ends.
    const std::string report = runParameterReport(input.params, input.method);
    if (!report.empty()) return refuse(shownPath + ": " + oneLine(withParameterLines(report, input.params)));
    const ClusteringParams params = toClusteringParams(input.params);

    if (input.matrixPath.empty()) return refuse(shownPath + " line 14: no matrix file is named");
    const std::string matrixPath = resolveMatrixPath(input.matrixPath, path);
    // The matrix is named as line 14 gives it; a problem with the file names the path
    // it was looked for under.
    const std::string matrixName = "matrix '" + escapeControlBytes(input.matrixPath) + "'";
    const auto refuseMatrixFile = [&](const std::string& problem) {
        return refuse(matrixPath == input.matrixPath ? "matrix " + problem : matrixName + ": " + problem);
    };
    // A device would never end and a FIFO would block the reading below.
    const std::string fileProblem = inputFileProblem(matrixPath);
    if (!fileProblem.empty()) return refuseMatrixFile(fileProblem);

    // One pass over the file checks it and reads it for the run.
    RunMatrixSettings reading;
    reading.knear = params.knear;
    reading.keepRows = !spmc;
    const CheckedMatrixRead read = checkAndReadMatrix(matrixPath, reading);
    // The point limit comes first: the engine counts lines before it reads any number.
    if (read.lines > maxindex) {
        std::cerr << tooManyPointsMessage(read.lines) << "\n";
        return 1;
    }
    const MatrixCheckResult& check = read.check;
    if (check.status == MatrixStatus::NotOpened) return refuseMatrixFile(check.reason());
    if (!check.valid()) return refuse(matrixName + ": " + check.reason());

    // Records go right after the results header: cut earlier results (--again) and make
    // sure the header line is ended.
    if ((part.moreAfter || part.lineEndMissing) && !resetToInputPart(path, kExperimentInputLines, error))
        return refuse(error);

    InterruptWatch interrupts;
    CliProgress progress(std::cerr, quiet);
    RunStatus status = RunStatus::ExperimentNotWritable;
    try {
        if (spmc) {
            status = ClusteringAlgorithm(params, read.matrix, path, progress);
        } else {
            progress.status("Algorithm is running...");
            status = SequentalClusteringAlgorithm(params, read.matrix, path, progress);
            if (status == RunStatus::Completed) progress.status("Calculations have been completed");
        }
    } catch (const std::exception& e) {
        std::cerr << "pxc run: " << e.what() << "\n";
    }
    if (status == RunStatus::Completed) {
        if (!quiet) std::cerr << "pxc run: results appended to " << shownPath << "\n";
        return 0;
    }
    // Another program's content is not this run's to cut back.
    if (status == RunStatus::ExperimentChanged) return 1;
    // Stopped or failed part-way: partial records must not stay in the file.
    const bool restored = resetToInputPart(path, kExperimentInputLines, error);
    if (status == RunStatus::Stopped) {
        const int signal = InterruptWatch::received();
        std::cerr << "pxc run: stopped by " << signalName(signal) << "; "
                  << (restored ? shownPath + " is back to its 16 input lines" : escapeControlBytes(error)) << "\n";
        return 128 + signal;
    }
    if (restored) std::cerr << "pxc run: the run failed; " << shownPath << " is back to its 16 input lines\n";
    else std::cerr << "pxc run: the run failed; " << escapeControlBytes(error) << "\n";
    return 1;
}

}  // namespace pxc::cli
