/*
 * Turns the text given for one parameter into a list of values, and crosses such lists into full
 * parameter sets. A list or single value is passed on as typed, while a range is computed in
 * doubles and formatted back to text. The sets grow from a base set, one parameter at a time, and
 * carry a name part that tells them apart. Ranges and combinations are both counted against the
 * same limit before any value or set is built.
 */
#include "actions/ParameterSweep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/EscapedText.h"

namespace pxc {

namespace {

std::string optionName(ParamIndex p) { return std::string("--") + parameterTable()[p].option; }

// Empty pieces are kept: "5,,7" gives three parts and an empty text gives one. The callers need
// this to count the parts and to report an empty value.
std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// The fewest decimals that write `x` exactly up to rounding (0.1 -> 1, 0.25 -> 2, 5 -> 0).
int decimalsOf(double x) {
    // The tolerance is relative once the scaled value exceeds 1. For 0.25 the scaled values are
    // 0.25, 2.5 and 25; the third is whole, so the answer is 2.
    double scaled = std::fabs(x);
    for (int d = 0; d < 15; ++d, scaled *= 10)
        if (std::fabs(scaled - std::nearbyint(scaled)) <= 1e-9 * std::max(1.0, scaled)) return d;
    return 15;
}

// `x` with `decimals` decimals, trailing zeros dropped: 0.6000000000000001 -> "0.6".
std::string shortestAt(double x, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
    std::string text = buffer;
    // Zeros are dropped only behind a decimal point, otherwise 100 would become 1.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A tiny negative rounding remainder prints as "-0.0" and is cut to "-0" above.
    if (text == "-0") text = "0";
    return text;
}

// Appends to `values` only after all checks have passed, so a refused range adds nothing.
bool rangeValues(ParamIndex p, const std::string& given, std::vector<std::string>& values, std::string& error) {
    const std::vector<std::string> parts = splitAt(given, ':');
    const std::string shown = optionName(p) + " " + quotedExcerpt(given);
    if (parts.size() != 3) {
        error = shown + ": a range is START:STOP:STEP";
        return false;
    }
    const bool integer = parameterTable()[p].isInteger;
    double bound[3] = {};
    for (int k = 0; k < 3; ++k) {
        long whole = 0;
        const bool ok = integer ? parseInteger(parts[k], whole) : parseReal(parts[k], bound[k]);
        // Whole numbers are carried as doubles too, so both kinds of parameter share the
        // arithmetic below.
        if (integer) bound[k] = static_cast<double>(whole);
        if (!ok || !std::isfinite(bound[k])) {
            error = shown + ": " + quotedExcerpt(parts[k]) + " is not " + (integer ? "a whole number" : "a number");
            return false;
        }
    }
    const double start = bound[0], stop = bound[1], step = bound[2];
    // A zero or negative step would never lead from START up to STOP.
    if (!(step > 0)) {
        error = shown + ": the step must be greater than 0";
        return false;
    }
    if (stop < start) {
        error = shown + ": STOP is below START";
        return false;
    }
    // A STOP on the grid is reached despite rounding ((0.8 - 0.5) / 0.1 = 2.9999999999999996).
    const double steps = std::floor((stop - start) / step + 1e-9);
    // `steps` counts intervals, so there is one value more: 0.5:0.8:0.1 has 3 steps and 4 values.
    // The comparison is made in doubles, before the cast to long below, which a huge quotient
    // would overflow.
    if (steps + 1 > static_cast<double>(kMaxSweepExperiments)) {
        error = shown + ": " + shortestAt(steps + 1, 0) + " values, more than the " +
                std::to_string(kMaxSweepExperiments) + " a sweep may make";
        return false;
    }
    // STOP has no say, as it need not lie on the grid: 0.5:1.1:0.25 takes 2 decimals and gives
    // 0.5, 0.75 and 1.
    const int decimals = integer ? 0 : std::max(decimalsOf(start), decimalsOf(step));
    // Each value is computed from START, not from the one before, so rounding errors do not add up
    // along the range.
    for (long i = 0; i <= static_cast<long>(steps); ++i)
        values.push_back(shortestAt(start + static_cast<double>(i) * step, decimals));
    return true;
}

}  // namespace

bool sweepValues(ParamIndex p, const std::string& given, std::vector<std::string>& values, std::string& error) {
    values.clear();
    // A colon anywhere selects the range form, so "1:2,3" is refused as a range of two parts.
    if (given.find(':') != std::string::npos) return rangeValues(p, given, values, error);
    values = splitAt(given, ',');
    if (values.size() == 1) return true;  // one text, checked as Save checks it
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (values[k].empty()) {
            error = optionName(p) + " " + quotedExcerpt(given) + ": value " + std::to_string(k + 1) +
                    " of the list is empty";
            return false;
        }
        // Looks only at the values before this one and compares them as text, so "1" and "1.0"
        // count as different.
        if (std::find(values.begin(), values.begin() + static_cast<long>(k), values[k]) !=
            values.begin() + static_cast<long>(k)) {
            error = optionName(p) + " " + quotedExcerpt(given) + ": the value " + quotedExcerpt(values[k]) +
                    " is given twice";
            return false;
        }
    }
    return true;
}

bool sweepCombinations(const ParameterTexts& base, const std::vector<ParameterValues>& values,
                       std::vector<SweepPoint>& points, std::string& error) {
    points.clear();
    // Counted as a double, since the product of many lists could overflow an integer before the
    // limit is tested.
    double count = 1;
    for (const ParameterValues& v : values) count *= static_cast<double>(v.texts.size());
    if (count > static_cast<double>(kMaxSweepExperiments)) {
        error = "the values given make " + shortestAt(count, 0) + " experiments, more than the " +
                std::to_string(kMaxSweepExperiments) + " a sweep may make";
        return false;
    }
    // The seed that the first parameter multiplies. With no values given it is the one result, the
    // base set with an empty name part.
    points.push_back(SweepPoint{base, ""});
    for (const ParameterValues& v : values) {
        const bool swept = v.texts.size() > 1;
        std::vector<SweepPoint> next;
        next.reserve(points.size() * v.texts.size());
        // Later parameters vary fastest: a, b crossed with 1, 2 gives a1, a2, b1, b2.
        for (const SweepPoint& point : points) {
            for (const std::string& text : v.texts) {
                SweepPoint grown = point;
                grown.texts[v.parameter] = text;
                // A parameter with a single value is the same in every set, so it stays out of the
                // name.
                if (swept) grown.namePart += "_" + std::string(parameterTable()[v.parameter].option) + text;
                next.push_back(std::move(grown));
            }
        }
        points = std::move(next);
    }
    return true;
}

}  // namespace pxc
