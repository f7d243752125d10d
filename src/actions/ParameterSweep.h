#pragma once
// Parameter sweeps: the values one parameter takes in a batch of experiments (one
// text, a list "5,10,20" or a range "START:STOP:STEP"), and the experiments' parameter
// sets, one per combination of the values.
#include <string>
#include <vector>

#include "files/ParameterSet.h"

namespace pxc {

// Most experiments one sweep may make.
constexpr std::size_t kMaxSweepExperiments = 1000;

// The value texts an option's text `given` makes for parameter `p`: a text without
// "," or ":" as it stands; a list split at ","; a range from START by STEP up to STOP (STOP included when it
// lies on the grid, up to rounding), written as the shortest decimal at the precision
// of START and STEP ("0.6", never "0.6000000000000001"); integer parameters take
// integer ranges only. False with `error` on a malformed list or range (the values
// themselves are checked later, by the parameter checks of Save).
bool sweepValues(ParamIndex p, const std::string& given, std::vector<std::string>& values,
                 std::string& error);

// One parameter's values; a parameter with more than one value is swept.
struct ParameterValues {
    ParamIndex parameter = P_Count;
    std::vector<std::string> texts;
};

// The parameter sets of every combination: `base` with the given values put in, the
// last parameter varying fastest. Also the name part of each set, "_k10_q20", for the
// swept parameters only. False with `error` when there would be more than
// kMaxSweepExperiments sets (the count is named).
struct SweepPoint {
    ParameterTexts texts;
    std::string namePart;
};
bool sweepCombinations(const ParameterTexts& base, const std::vector<ParameterValues>& values,
                       std::vector<SweepPoint>& points, std::string& error);

}  // namespace pxc
