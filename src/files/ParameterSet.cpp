/*
 * Keeps one constant table of the parameters and turns their typed texts into numbers and reports.
 * Defaults come from the table, an option name finds its row, and the two report functions add one
 * line for each problem, so a user sees them all at once. The range check and the final conversion
 * each parse the texts again with the same two parsers. The conversion ignores parse failures, so
 * its result is meaningful only for texts on which numberReport() came back empty.
 */
#include "files/ParameterSet.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "files/CNumber.h"

namespace pxc {

namespace {

// Far above any useful number of sweeps, far below what would let a run seem to hang.
constexpr long kMaxMCS = 1000000;

// `ending` must begin with the quote that closes the label: P_Q with "' should be greater than 1.
// " gives "Value 'Number of Potts spin values (q)' should be greater than 1. ".
std::string rangeLine(ParamIndex p, const char* ending) {
    return std::string("Value '") + parameterTable()[p].label + ending + "\n";
}

// Clamps instead of casting, since a long may be wider than an int: 3000000000 becomes INT_MAX,
// where a plain cast could turn it negative. This matters for knear, for example, which
// numberReport() bounds only from below.
int toInt(long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

const std::array<ParameterInfo, P_Count>& parameterTable() {
    // Rows are found by ParamIndex, so their order must be that of the enum. The range texts are
    // for display; numberReport() holds the limits it applies in its own code, and both have to
    // change together.
    static const std::array<ParameterInfo, P_Count> table = {{
        {"knear", "k nearest neighbors", "5", true, "k", ">= 1"},
        {"mins", "Minimal cluster detection size", "15", true, "mins", ">= 1"},
        {"stabmin", "min_steps", "4", true, "min-steps", ">= 1"},
        {"Q", "Number of Potts spin values (q)", "10", true, "q", ">= 2"},
        {"MCS", "Number of Monte-Carlo steps (MC)", "200", true, "mc", "1 to 1000000"},
        {"schwelle", "Detection threshold (th)", "0.7", false, "threshold", "0 to 1"},
        {"Tmin", "T_min", "0", false, "tmin", ">= 0"},
        {"Tmax", "T_max", "1", false, "tmax", "> 0"},
        {"NTsteps", "NT_Steps", "110", true, "nt-steps", ">= 1"},
        {"deltaTmin", "Delta T_min", "0.001", false, "delta-tmin", "> 0"},
        {"toleranz", "Tolerance in percent", "5", false, "tolerance", "0 to 100"},
    }};
    return table;
}

ParamIndex parameterByOption(const std::string& option) {
    for (int p = 0; p < P_Count; ++p)
        if (option == parameterTable()[p].option) return static_cast<ParamIndex>(p);
    // P_Count is one past the last row, so a caller must test for it before using the result as an
    // index.
    return P_Count;
}

ParameterTexts defaultParameterTexts() {
    ParameterTexts texts;
    for (int p = 0; p < P_Count; ++p) texts[p] = parameterTable()[p].defaultText;
    return texts;
}

bool parseInteger(const std::string& text, long& value) {
    // strtol reads the C syntax of a base-10 integer in every locale.
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol skips leading white space and takes a sign, but whatever follows the digits fails the
    // whole-text test below: " 5" is accepted, "5 " and "5.0" are not, though `value` is 5 each
    // time. A number too large for a long still counts as parsed, with the value LONG_MAX.
    value = std::strtol(begin, &end, 10);
    return end != begin && end == begin + text.size();
}

bool parseReal(const std::string& text, double& value) {
    std::size_t consumed = 0;
    value = cStrtod(text, consumed);
    return consumed > 0 && consumed == text.size();
}

std::string emptyFieldReport(const ParameterTexts& texts, bool matrixLoaded) {
    std::string report;
    // A text of blanks is not empty and passes here; numberReport() then refuses it as no number.
    for (int p = 0; p < P_Count; ++p)
        if (texts[p].empty()) report += std::string("Enter value '") + parameterTable()[p].label + "'\n";
    if (!matrixLoaded) report += "Please load a matrix\n";
    return report;
}

std::string numberReport(const ParameterTexts& texts) {
    const auto& table = parameterTable();
    std::string report;
    long ints[P_Count] = {};
    double reals[P_Count] = {};
    bool parsed[P_Count] = {};

    // The value is kept even when parsing fails, and the range tests below use it: "abc" for knear
    // reads as 0 and gives two lines, "5x" reads as 5 and gives only the first.
    for (ParamIndex p : {P_knear, P_mins, P_stabmin, P_Q, P_MCS, P_NTsteps}) {
        parsed[p] = parseInteger(texts[p], ints[p]);
        if (!parsed[p])
            report += std::string("Please enter an integer number '") + table[p].label + "'.\n";
    }
    for (ParamIndex p : {P_schwelle, P_Tmin, P_Tmax, P_deltaTmin, P_toleranz}) {
        parsed[p] = parseReal(texts[p], reals[p]);
        if (!parsed[p])
            report += std::string("Please enter a float number '") + table[p].label + "'.\n";
    }

    // Written as "not inside the range" so that a NaN ("nan" is a strtod number) fails.
    if (ints[P_knear] < 1) report += rangeLine(P_knear, "' should be greater or equal 1. ");
    if (ints[P_mins] < 1) report += rangeLine(P_mins, "' should be greater or equal 1. ");
    if (ints[P_stabmin] < 1) report += rangeLine(P_stabmin, "' should be greater or equal 1. ");
    if (ints[P_Q] < 2) report += rangeLine(P_Q, "' should be greater than 1. ");
    if (ints[P_MCS] < 1) report += rangeLine(P_MCS, "' should be greater than 0. ");
    if (ints[P_MCS] > kMaxMCS) report += rangeLine(P_MCS, "' should not exceed 1000000. ");
    if (!(reals[P_schwelle] >= 0 && reals[P_schwelle] <= 1))
        report += rangeLine(P_schwelle, "' should be between 0 and 1. ");
    if (!(reals[P_Tmin] >= 0)) report += rangeLine(P_Tmin, "' should be greater or equal 0. ");
    // An infinite Tmax or deltaTmin ("inf", "1e309") makes no step width either.
    if (!(reals[P_Tmax] > 0) || std::isinf(reals[P_Tmax]))
        report += rangeLine(P_Tmax, "' should be greater than 0. ");
    if (ints[P_NTsteps] < 1) report += rangeLine(P_NTsteps, "' should be greater or equal 1. ");
    if (!(reals[P_deltaTmin] > 0) || std::isinf(reals[P_deltaTmin]))
        report += rangeLine(P_deltaTmin, "' should be greater than 0. ");
    if (!(reals[P_toleranz] >= 0 && reals[P_toleranz] <= 100))
        report += rangeLine(P_toleranz, "' should be between 0 and 100. ");
    return report;
}

ClusteringParams toClusteringParams(const ParameterTexts& texts) {
    // One variable can serve all the integers because parseInteger() sets it on failure too, so no
    // value leaks from one parameter into the next; `d` does the same for the reals.
    long v = 0;
    double d = 0;
    ClusteringParams params;
    parseInteger(texts[P_knear], v), params.knear = toInt(v);
    parseInteger(texts[P_mins], v), params.mins = toInt(v);
    parseInteger(texts[P_stabmin], v), params.stabmin = toInt(v);
    parseInteger(texts[P_Q], v), params.Q = toInt(v);
    parseInteger(texts[P_MCS], v), params.MCS = toInt(v);
    parseReal(texts[P_schwelle], d), params.schwelle = d;
    parseReal(texts[P_Tmin], d), params.Tmin = d;
    parseReal(texts[P_Tmax], d), params.Tmax = d;
    parseInteger(texts[P_NTsteps], v), params.NTsteps = toInt(v);
    parseReal(texts[P_deltaTmin], d), params.deltaTmin = d;
    parseReal(texts[P_toleranz], d), params.toleranz = d;
    return params;
}

}  // namespace pxc
