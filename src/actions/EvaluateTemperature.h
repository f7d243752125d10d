#pragma once
// One temperature of a superparamagnetic run evaluated (pxc evaluate, Evaluate of the
// diagram window): the evaluation file and the report of that temperature, both
// passed through the output check first.
#include <optional>
#include <string>
#include <vector>

#include "report/ExperimentReports.h"

namespace pxc {

struct EvaluateOrder {
    std::string experimentPath;
    // As the user names it (0.05 finds the listed 0.050000); none: list the run's.
    std::optional<std::string> temperature;
    bool force = false;  // replace files of those names that hold something else
    EvaluationFileMode mode = EvaluationFileMode::Replace;
};

struct EvaluateTemperatureOutcome {
    enum class Status {
        Written,            // `written` tells what was written and what failed
        Failed,             // `error` says why; nothing written
        Listed,             // no temperature named: `temperatures` holds the run's
        NoSuchTemperature,  // `temperatures` holds the run's
    };
    Status status = Status::Failed;
    std::string error;
    std::vector<std::string> temperatures;
    EvaluateOutcome written;
};

// Reads the experiment's results once (refused while a run holds it), finds the
// temperature and writes both files.
EvaluateTemperatureOutcome evaluateExperiment(const EvaluateOrder& order);

// The same for results read already (the diagram window's) and temperature number
// `column`; `order.temperature` is not used.
EvaluateTemperatureOutcome evaluateColumn(const EvaluateOrder& order, const ClusterSizeData& data,
                                          std::size_t column);

}  // namespace pxc
