#pragma once
// Whether the temperature ladder of a parameter set ends, and within how many
// temperatures: a run refuses a ladder that never reaches its ceiling (a step too small
// to change T in double precision, or no step at all) or that would walk more than
// kMaxLadderTemperatures temperatures. Save and `pxc run` share these checks.
#include <string>

#include "files/ExperimentFile.h"
#include "files/ParameterSet.h"

namespace pxc {

// The default parameters give 551 temperatures.
constexpr long kMaxLadderTemperatures = 100000;

struct LadderExtent {
    bool reachesCeiling = true;  // false: from `stuckAt` on, T + deltaT == T
    bool withinLimit = true;     // at most kMaxLadderTemperatures temperatures
    double temperatures = 0;     // up to the ceiling (estimated once above the limit)
    double stuckAt = 0;
};

// The ladder from Tmin in steps of deltaT (accumulated by repeated addition, as the
// runs do) up to the ceiling 5.0 + deltaT/100. deltaT must be positive and finite.
LadderExtent ladderExtent(double Tmin, double deltaT);

// The step width a run of `method` walks with these parameters.
double ladderStepWidth(const ClusteringParams& params, Method method);

// What keeps the parameters from a run of `method` beyond the number-and-range
// report: for the superparamagnetic method a Tmax not above Tmin, for both a ladder
// that never ends or is too long. Empty when nothing is wrong or when the values it
// needs are themselves reported as not numbers or out of range.
std::string ladderReport(const ParameterTexts& texts, Method method);

// The whole parameter check of a run: numberReport() followed by ladderReport().
std::string runParameterReport(const ParameterTexts& texts, Method method);

}  // namespace pxc
