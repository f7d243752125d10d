#pragma once
// One cluster number per point written as CSV (pxc labels, Export labels of the
// diagram and tree windows): the experiment and its results read once, the
// temperature found among the run's, the output passed through the output check, and
// nothing written while a run holds the experiment.
#include <optional>
#include <string>
#include <vector>

#include "files/ClusterLabels.h"

namespace pxc {

struct LabelsOrder {
    std::string experimentPath;
    // Superparamagnetic runs: the temperature as the user names it (0.05 finds the
    // listed 0.050000). Sequential runs take none.
    std::optional<std::string> temperature;
    // Superparamagnetic runs: instead of one temperature, the stable clusters taken
    // across temperatures (numbered by their first point).
    bool stable = false;
    int minSize = -1;    // -1: the experiment's mins (superparamagnetic), 1 (sequential)
    std::string output;  // empty: defaultLabelsPath beside the experiment
    bool force = false;  // replace an existing file that holds something else than labels
    std::string otherFile = "choose another file with -o";  // ends an output refusal
};

struct LabelsOutcome {
    enum class Status {
        Written,
        Failed,                        // `error` says why; nothing written
        SequentialTakesNoTemperature,  // a temperature or the stable clusters asked of a sequential run
        TemperatureNeeded,             // none named for a superparamagnetic run
        NoSuchTemperature,             // the run holds no such temperature
    };
    Status status = Status::Failed;
    std::string error;  // why not, naming the file (every status but Written)
    std::vector<std::string> temperatures;  // the run's, as listed (the two temperature statuses)
    std::string outputPath;                 // the file written or refused
};

LabelsOutcome exportLabels(const LabelsOrder& order);

}  // namespace pxc
