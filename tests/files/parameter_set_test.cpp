// The parameter table, the C-locale parsing rules and the two reports of the panel.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "files/ParameterSet.h"

namespace {

using pxc::ParameterTexts;

// Follows parameter texts from single numbers to whole reports and run values. The parsing tests
// share expectParses, which checks the verdict and the parsed value separately, because a rejected
// text still yields a number. The report tests start from the default texts, change a few fields
// and compare the complete message, so a missing, extra or misplaced line fails. The last test
// converts texts to ClusteringParams under the same parsing rules.
template <typename T>
struct ParseCase {
    const char* text;
    bool ok;
    T value;
};

// Each text gives the validity and the value the C function returns.
template <typename T, std::size_t N, typename Parse>
void expectParses(const ParseCase<T> (&cases)[N], Parse parse) {
    for (const ParseCase<T>& c : cases) {
        // A start value that no case expects: a parser that left v alone on failure would show -99
        // where "" must give 0.
        T v = -99;
        EXPECT_EQ(parse(c.text, v), c.ok) << "'" << c.text << "'";
        EXPECT_DOUBLE_EQ(static_cast<double>(v), static_cast<double>(c.value)) << "'" << c.text << "'";
    }
}

TEST(ParameterParsing, IntegersAsStrtolReadsThem) {
    // Leading blanks and a sign are accepted, anything after the number is not: "5 " is invalid
    // yet still gives 5.
    const ParseCase<long> cases[] = {
        {"5", true, 5},   {" 7", true, 7},   {"-3", true, -3}, {"+4", true, 4},
        {"5x", false, 5}, {"3.5", false, 3}, {"", false, 0},   {"abc", false, 0},
        {"5 ", false, 5}, {" ", false, 0},
    };
    expectParses(cases, pxc::parseInteger);
}

TEST(ParameterParsing, RealsAsStrtodReadsThemInTheCLocaleWhateverTheLocale) {
    // A locale with a decimal comma must not change what counts as a number.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied at once, since a later setlocale call may overwrite the text behind the returned
    // pointer.
    const std::string saved = old ? old : "C";
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    // "0,5" tells the locales apart: C rules stop at the comma and give 0 with text left over, a
    // decimal comma would give a valid 0.5.
    const ParseCase<double> cases[] = {
        {"0.7", true, 0.7}, {"1e-3", true, 0.001}, {" -2", true, -2}, {"+4.5", true, 4.5},
        {"2", true, 2},     {"0,5", false, 0},    {"5x", false, 5},  {"", false, 0},
        {".", false, 0},    {"1.5 ", false, 1.5},
    };
    expectParses(cases, pxc::parseReal);
    // The locale belongs to the whole process, so later tests would inherit it if it were not put
    // back.
    std::setlocale(LC_ALL, saved.c_str());
    if (!german) GTEST_LOG_(INFO) << "de_DE.UTF-8 not installed; checked in the current locale";
}

TEST(ParameterReports, DefaultsPassAndOnlyTheMatrixIsAskedFor) {
    const ParameterTexts d = pxc::defaultParameterTexts();
    EXPECT_EQ(d[pxc::P_knear], "5");
    EXPECT_EQ(d[pxc::P_deltaTmin], "0.001");
    EXPECT_EQ(pxc::emptyFieldReport(d, true), "");
    // The second argument tells whether a matrix is there; false adds the request for one.
    EXPECT_EQ(pxc::emptyFieldReport(d, false), "Please load a matrix\n");
    EXPECT_EQ(pxc::numberReport(d), "");
}

TEST(ParameterReports, EmptyFieldsInTableOrderThenTheMatrix) {
    ParameterTexts t = pxc::defaultParameterTexts();
    t[pxc::P_toleranz] = "";
    t[pxc::P_knear] = "";
    t[pxc::P_Q] = " ";  // blanks are not empty
    EXPECT_EQ(pxc::emptyFieldReport(t, false),
              "Enter value 'k nearest neighbors'\n"
              "Enter value 'Tolerance in percent'\n"
              "Please load a matrix\n");
}

// One field to change and the exact report it must cause; an empty report means the value passes.
struct NumberCase {
    pxc::ParamIndex param;
    const char* text;
    const char* report;
};

class NumberReport : public ::testing::TestWithParam<NumberCase> {};

// All other fields keep their defaults, so each reported line comes from the changed one.
TEST_P(NumberReport, OneChangedValue) {
    ParameterTexts t = pxc::defaultParameterTexts();
    t[GetParam().param] = GetParam().text;
    EXPECT_EQ(pxc::numberReport(t), GetParam().report) << "'" << GetParam().text << "'";
}

// Range checks use the parsed value even when the text is no valid number. For knear, "5x" yields
// 5 and gets only the integer line, while "" yields 0 and gets the range line too. Limits are
// tested on both sides, as with 1000000 and 1000001. The text 1e309 overflows to infinity and is
// refused like "inf", though the message speaks only of the lower limit. Cases are named by index
// because test names cannot hold texts such as "-0.1".
INSTANTIATE_TEST_SUITE_P(
    Values, NumberReport,
    ::testing::Values(
        NumberCase{pxc::P_knear, "",
                   "Please enter an integer number 'k nearest neighbors'.\n"
                   "Value 'k nearest neighbors' should be greater or equal 1. \n"},
        NumberCase{pxc::P_knear, "5x", "Please enter an integer number 'k nearest neighbors'.\n"},
        NumberCase{pxc::P_Q, "1", "Value 'Number of Potts spin values (q)' should be greater than 1. \n"},
        NumberCase{pxc::P_Q, "2", ""},
        NumberCase{pxc::P_MCS, "3.5", "Please enter an integer number 'Number of Monte-Carlo steps (MC)'.\n"},
        NumberCase{pxc::P_MCS, "0", "Value 'Number of Monte-Carlo steps (MC)' should be greater than 0. \n"},
        NumberCase{pxc::P_MCS, "1000000", ""},
        NumberCase{pxc::P_MCS, "1000001",
                   "Value 'Number of Monte-Carlo steps (MC)' should not exceed 1000000. \n"},
        NumberCase{pxc::P_schwelle, "0", ""},
        NumberCase{pxc::P_schwelle, "1", ""},
        NumberCase{pxc::P_schwelle, "1.0001", "Value 'Detection threshold (th)' should be between 0 and 1. \n"},
        NumberCase{pxc::P_schwelle, "nan", "Value 'Detection threshold (th)' should be between 0 and 1. \n"},
        NumberCase{pxc::P_toleranz, "100", ""},
        NumberCase{pxc::P_toleranz, "100.5", "Value 'Tolerance in percent' should be between 0 and 100. \n"},
        NumberCase{pxc::P_Tmin, "-0.1", "Value 'T_min' should be greater or equal 0. \n"},
        NumberCase{pxc::P_Tmax, "2", ""},
        NumberCase{pxc::P_Tmax, "0", "Value 'T_max' should be greater than 0. \n"},
        // Tmax <= Tmin is a matter of the method (LadderLimit).
        NumberCase{pxc::P_Tmin, "1", ""},
        NumberCase{pxc::P_Tmax, "inf", "Value 'T_max' should be greater than 0. \n"},
        NumberCase{pxc::P_Tmax, "1e309", "Value 'T_max' should be greater than 0. \n"},
        NumberCase{pxc::P_deltaTmin, "1e309", "Value 'Delta T_min' should be greater than 0. \n"},
        NumberCase{pxc::P_Tmax, "x",
                   "Please enter a float number 'T_max'.\n"
                   "Value 'T_max' should be greater than 0. \n"},
        NumberCase{pxc::P_deltaTmin, "0", "Value 'Delta T_min' should be greater than 0. \n"},
        NumberCase{pxc::P_NTsteps, "0", "Value 'NT_Steps' should be greater or equal 1. \n"}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return "case" + std::to_string(info.index); });

TEST(ParameterReports, NotANumberLinesComeBeforeRangeLines) {
    ParameterTexts t = pxc::defaultParameterTexts();
    // "abc" parses to 0, which lies within 0 to 100, so this field gets no range line; "1,5"
    // likewise leaves a permitted 1.
    t[pxc::P_toleranz] = "abc";
    t[pxc::P_stabmin] = "0";
    t[pxc::P_NTsteps] = "1,5";
    EXPECT_EQ(pxc::numberReport(t),
              "Please enter an integer number 'NT_Steps'.\n"
              "Please enter a float number 'Tolerance in percent'.\n"
              "Value 'min_steps' should be greater or equal 1. \n");
}

TEST(ParameterValues, RunValuesFollowTheParsingRules) {
    ParameterTexts t = pxc::defaultParameterTexts();
    // Conversion does not reject: "7x" becomes 7 although numberReport complains about such a
    // text, so a caller must ask for the reports first.
    t[pxc::P_knear] = "7x";
    t[pxc::P_Tmax] = "2.5";
    const pxc::ClusteringParams p = pxc::toClusteringParams(t);
    EXPECT_EQ(p.knear, 7);
    // Fields left untouched must arrive with their default values.
    EXPECT_EQ(p.mins, 15);
    EXPECT_EQ(p.NTsteps, 110);
    EXPECT_DOUBLE_EQ(p.Tmax, 2.5);
    EXPECT_DOUBLE_EQ(p.deltaTmin, 0.001);
}

}  // namespace
