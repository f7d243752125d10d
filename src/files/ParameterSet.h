#pragma once
// The eleven parameters as the user types them: labels, defaults, the parsing rules
// (strtol / strtod syntax in the C locale) and the reports of the parameter checks.
#include <array>
#include <string>

#include "engine/ClusteringParams.h"

namespace pxc {

enum ParamIndex {
    P_knear, P_mins, P_stabmin, P_Q, P_MCS, P_schwelle, P_Tmin, P_Tmax, P_NTsteps,
    P_deltaTmin, P_toleranz, P_Count
};

struct ParameterInfo {
    const char* name;         // knear, mins, ...
    const char* label;        // "k nearest neighbors", ...
    const char* defaultText;  // "5", ...
    bool isInteger;
    // The parameter's name outside the main window, the same in every front end:
    // `pxc new --k`, ... (the Python module writes "-" as "_").
    const char* option;       // "k", "mins", "min-steps", ...
    const char* range;        // what the number report accepts, e.g. ">= 1"
};

// In the order of the experiment file (knear ... toleranz).
const std::array<ParameterInfo, P_Count>& parameterTable();

using ParameterTexts = std::array<std::string, P_Count>;

ParameterTexts defaultParameterTexts();

// The parameter with this option name ("k", "min-steps", ...); P_Count when none.
ParamIndex parameterByOption(const std::string& option);

// Whole text a base-10 integer / a real number. `value` is always set to what the C
// function returns (the leading numeric part, or 0).
bool parseInteger(const std::string& text, long& value);
bool parseReal(const std::string& text, double& value);

// The empty-field report; empty when nothing is wrong.
std::string emptyFieldReport(const ParameterTexts& texts, bool matrixLoaded);
// The number-and-range report; empty when nothing is wrong. Relations between the
// values that depend on the method are checked by ladderReport() (LadderLimit.h).
std::string numberReport(const ParameterTexts& texts);

// Values for a run, parsed with the rules above (no range check).
ClusteringParams toClusteringParams(const ParameterTexts& texts);

}  // namespace pxc
