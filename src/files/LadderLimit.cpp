#include "files/LadderLimit.h"

#include <cmath>

#include "engine/TemperatureLadder.h"
#include "engine/TextFormat.h"
#include "engine/sequential_cl.h"

namespace pxc {

namespace {

std::string label(ParamIndex p) { return std::string("'") + parameterTable()[p].label + "'"; }

std::string number(double value) {
    std::string text;
    appendDouble(text, value);
    return text;
}

std::string count(double value) {
    // Whole numbers as they are, up to where a double still holds every integer.
    if (value < 1e15) {
        std::string text;
        appendInteger(text, static_cast<long long>(value));
        return text;
    }
    return "about " + number(value);
}

// Which values make the step width larger.
std::string remedy(Method method) {
    if (method == Method::Sequential)
        return "Please enter a larger value " + label(P_deltaTmin) + " (the step width is the larger of it and (" +
               label(P_Tmax) + " - " + label(P_Tmin) + ") / " + label(P_NTsteps) + ").\n";
    return "Please enter a larger value " + label(P_Tmax) + " or a smaller value " + label(P_NTsteps) + ".\n";
}

}  // namespace

LadderExtent ladderExtent(double Tmin, double deltaT) {
    LadderExtent extent;
    const double ceiling = kLadderCeiling + deltaT / 100;
    // Walked as the runs walk it: the sum of the steps, not Tmin + n * deltaT, decides
    // where the ladder ends. At most kMaxLadderTemperatures + 1 additions.
    long n = 0;
    for (double T = Tmin; T <= ceiling;) {
        if (n == kMaxLadderTemperatures) {
            extent.withinLimit = false;
            extent.temperatures = std::floor((ceiling - Tmin) / deltaT) + 1;
            // The spacing of doubles is the same within each power of two and grows
            // with it: the step stops changing T from the first power of two on
            // where it does not change that power itself.
            int exponent = 0;
            std::frexp(T, &exponent);
            for (double p = std::ldexp(1.0, exponent); p <= ceiling; p *= 2) {
                if (p + deltaT == p) {
                    extent.reachesCeiling = false;
                    extent.stuckAt = p;
                    extent.temperatures = INFINITY;
                    break;
                }
            }
            return extent;
        }
        ++n;
        const double next = T + deltaT;
        if (next == T) {
            extent.reachesCeiling = false;
            extent.withinLimit = false;
            extent.stuckAt = T;
            extent.temperatures = INFINITY;
            return extent;
        }
        T = next;
    }
    extent.temperatures = static_cast<double>(n);
    return extent;
}

double ladderStepWidth(const ClusteringParams& params, Method method) {
    if (method == Method::Sequential) return sequentialStepWidth(params);
    return (params.Tmax - params.Tmin) / params.NTsteps;
}

std::string ladderReport(const ParameterTexts& texts, Method method) {
    if (method == Method::None) return "";
    long ntSteps = 0;
    double Tmin = 0, Tmax = 0, deltaTmin = 0;
    // Values the number report refuses are left to it.
    if (!parseReal(texts[P_Tmin], Tmin) || !(Tmin >= 0)) return "";
    if (!parseReal(texts[P_Tmax], Tmax) || !(Tmax > 0) || !std::isfinite(Tmax)) return "";
    if (!parseInteger(texts[P_NTsteps], ntSteps) || ntSteps < 1) return "";
    if (method == Method::Sequential &&
        (!parseReal(texts[P_deltaTmin], deltaTmin) || !(deltaTmin > 0) || !std::isfinite(deltaTmin)))
        return "";

    const ClusteringParams params = toClusteringParams(texts);
    const double deltaT = ladderStepWidth(params, method);
    // Only the superparamagnetic run has no smallest step width to fall back on.
    if (!(deltaT > 0)) return "Value " + label(P_Tmax) + " should be greater than " + label(P_Tmin) + ". \n";
    if (!std::isfinite(deltaT)) return "";  // Tmin inf: the ladder has no temperature at all

    const LadderExtent extent = ladderExtent(params.Tmin, deltaT);
    if (extent.withinLimit) return "";
    std::string report;
    if (!extent.reachesCeiling) {
        report = "The temperature ladder never ends: from T = " + number(extent.stuckAt) + " on, a step of " +
                 number(deltaT) + " no longer changes the temperature, so it never reaches its ceiling " +
                 number(kLadderCeiling) + ".\n";
    } else {
        report = "The temperature ladder would have " + count(extent.temperatures) + " temperatures (from " +
                 number(params.Tmin) + " in steps of " + number(deltaT) + " up to " + number(kLadderCeiling) +
                 "); at most " + count(kMaxLadderTemperatures) + " are allowed.\n";
    }
    return report + remedy(method);
}

std::string runParameterReport(const ParameterTexts& texts, Method method) {
    return numberReport(texts) + ladderReport(texts, method);
}

}  // namespace pxc
