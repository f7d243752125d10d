#pragma once
// One line per experiment for comparing the runs of a batch: method, parameters,
// points, the run's extent, its suggestion or tree leaves, and where it stands.
#include <string>
#include <vector>

#include "files/ExperimentFile.h"

namespace pxc {

struct ExperimentSummary {
    std::string path;
    bool readable = false;        // false: `problem` says why; the other fields are empty
    ExperimentInput input;
    std::string state;            // "fresh", "complete", "incomplete" or "being run"
    std::string problem;          // why incomplete or unreadable, else ""
    long points = -1;             // -1: not known (no complete results)
    long temperatures = -1;       // superparamagnetic
    long nodes = -1;              // sequential
    long leaves = -1;             // sequential
    std::string suggested;        // the suggested temperature as listed (superparamagnetic)
    long suggestedClusters = -1;
    long suggestedPoints = -1;    // points in those clusters
};

// Reads the experiment and its results once.
ExperimentSummary summarizeExperiment(const std::string& path);

// The tab-separated header and line of the table; fields that do not apply are empty.
std::string summaryHeader();
std::string summaryLine(const ExperimentSummary& summary);

}  // namespace pxc
