#pragma once
// The temperature of a superparamagnetic experiment worth evaluating first, and its
// stable clusters taken across temperatures, from its results read once (pxc suggest).
#include <string>

#include "files/ClusterSizeData.h"
#include "files/ExperimentFile.h"
#include "files/StableClusters.h"
#include "files/TemperatureSuggestion.h"

namespace pxc {

struct SuggestOutcome {
    bool ok = false;
    std::string error;     // why not (naming the file), when !ok
    ExperimentInput input;
    ClusterSizeData data;  // the run's results, for whoever shows more of them
    int mins = 0;          // the experiment's mins (line 3)
    TemperatureSuggestion suggestion;
    StableClusters stable;
};

// Refuses a file that is no superparamagnetic experiment, is being run, holds no
// readable results or no whole number as its mins.
SuggestOutcome suggestExperimentTemperature(const std::string& experimentPath);

}  // namespace pxc
