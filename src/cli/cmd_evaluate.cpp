#include <iostream>

#include "actions/ListedTemperature.h"
#include "cli/CommandOutput.h"
#include "cli/OutputRefusal.h"
#include "cli/SpmcResults.h"
#include "cli/commands.h"
#include "engine/EscapedText.h"
#include "report/ExperimentReports.h"

namespace pxc::cli {

namespace {

const char* const kEvaluateUsage =
    "usage: pxc evaluate EXPERIMENT [TEMP] [--force]\n"
    "\n"
    "Evaluates one temperature of a superparamagnetic run, as \"Evaluate\" in the\n"
    "diagram window does for the first time: writes every cluster with its size and\n"
    "members to <stem>_evaluate.txt (replacing it) and the report <stem>_T<TEMP>.pdf,\n"
    "where <stem> is EXPERIMENT without its extension. TEMP is a temperature as listed\n"
    "(e.g. 0.050000). Without TEMP the run's temperatures are listed.\n"
    "An existing file of either name that holds something else than an evaluation or a\n"
    "PDF is replaced only with --force; the experiment and its matrix never.\n"
    "Exit status: 0 done, 1 failed, 2 usage error.\n";

}  // namespace

int cmdEvaluate(const Args& args) {
    if (wantsHelp(args)) {
        std::cout << kEvaluateUsage;
        return 0;
    }
    Args words = args;
    const bool force = takeFlag(words, "--force");
    if (words.empty() || words.size() > 2) {
        std::cerr << "pxc evaluate: expected an experiment file and optionally a temperature\n\n"
                  << kEvaluateUsage;
        return 2;
    }
    const std::string& path = words[0];
    ClusterSizeData data;
    if (!readSpmcResults("evaluate", path, data)) return 1;
    if (words.size() == 1) {
        listTemperatures(data.temperatures());
        return 0;
    }
    const int index = findListedTemperature(data, words[1]);
    if (index < 0) {
        std::cerr << "pxc evaluate: the run holds no temperature " << escapeControlBytes(words[1])
                  << "; its temperatures are listed on standard output\n";
        listTemperatures(data.temperatures());
        return 1;
    }
    // Both names come from the experiment's: renaming it names other files.
    const std::vector<OutputInput> inputs = experimentInputs(path);
    const std::string otherFile = "rename the experiment file";
    if (refuseOutput("evaluate", {evaluationFilePath(path), OutputKind::EvaluationText, force, inputs, otherFile}) ||
        refuseOutput("evaluate", {evaluationReportPath(path, data.temperatures()[index]), OutputKind::Pdf, force,
                                  inputs, otherFile}))
        return 1;
    const EvaluateOutcome outcome =
        evaluateAndReport(data, path, static_cast<std::size_t>(index), EvaluationFileMode::Replace);
    int status = 0;
    if (outcome.evaluationError.empty()) {
        std::cout << "Evaluation file: " << outcome.evaluationPath << "\n";
    } else {
        std::cerr << "pxc evaluate: " << escapeControlBytes(outcome.evaluationError) << "\n";
        status = 1;
    }
    if (outcome.ok) {
        std::cout << "Report: " << outcome.reportPath << "\n";
    } else {
        std::cerr << "pxc evaluate: " << escapeControlBytes(outcome.error) << "\n";
        status = 1;
    }
    return status;
}

}  // namespace pxc::cli
