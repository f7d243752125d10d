// The values of a parameter sweep and their combinations.
#include "actions/ParameterSweep.h"

#include <gtest/gtest.h>

namespace pxc {
namespace {

// Checks how the text given for one swept parameter becomes a list of values, and how the lists of
// several parameters become the points of a sweep. The first test sends a table of texts through
// sweepValues; the other two hand ready-made lists to sweepCombinations, so they do not depend on
// that parsing. Both functions return false to refuse and explain themselves in the error text,
// which the tests search for the part a user needs.
struct ValuesCase {
    ParamIndex parameter;
    const char* text;
    std::vector<std::string> values;  // empty: refused
};

TEST(SweepValues, OneTextListsAndRanges) {
    // Values are compared as text, so their spelling counts: the range from 1e-3 has to give
    // "0.001". For 5:21:5 the next step after 20 would be 25, beyond 21, so four values remain.
    const ValuesCase cases[] = {
        {P_knear, "5", {"5"}},
        {P_knear, "abc", {"abc"}},  // one text is left to Save's checks
        {P_knear, "5,10,20", {"5", "10", "20"}},
        {P_knear, "5:20:5", {"5", "10", "15", "20"}},
        {P_knear, "5:21:5", {"5", "10", "15", "20"}},  // STOP off the grid is not passed
        {P_knear, "7:7:1", {"7"}},
        {P_schwelle, "0.5:0.8:0.1", {"0.5", "0.6", "0.7", "0.8"}},  // 0.8 despite rounding
        {P_schwelle, "0.1:0.3:0.1", {"0.1", "0.2", "0.3"}},  // 0.30000000000000004 written 0.3
        {P_Tmax, "0.05:0.2:0.05", {"0.05", "0.1", "0.15", "0.2"}},
        {P_Tmax, "1:2:0.25", {"1", "1.25", "1.5", "1.75", "2"}},
        {P_deltaTmin, "1e-3:3e-3:1e-3", {"0.001", "0.002", "0.003"}},
        {P_Tmin, "-0.1:0.1:0.1", {"-0.1", "0", "0.1"}},  // no "-0"
        {P_knear, "5,,10", {}},
        {P_knear, "5,10,5", {}},
        {P_knear, "1:10", {}},
        {P_knear, "1:10:0", {}},
        {P_knear, "1:10:-1", {}},
        {P_knear, "10:1:1", {}},
        {P_knear, "1:10:0.5", {}},  // integer parameters take integer ranges
        {P_schwelle, "0:1:x", {}},
        {P_schwelle, "0:inf:1", {}},
        {P_knear, "1:100000:1", {}},  // more values than a sweep may make
    };
    for (const ValuesCase& c : cases) {
        std::vector<std::string> values;
        std::string error;
        const bool ok = sweepValues(c.parameter, c.text, values, error);
        // An empty expected list stands for a refusal, so this one comparison covers both kinds of
        // row. What a refused call leaves in the values is not checked.
        EXPECT_EQ(ok, !c.values.empty()) << c.text << ": " << error;
        if (ok) EXPECT_EQ(values, c.values) << c.text;
        else EXPECT_NE(error.find(std::string("--") + parameterTable()[c.parameter].option), std::string::npos)
            << c.text << ": " << error;
    }
}

TEST(SweepCombinations, LastParameterFastestNamesOnlySweptOnes) {
    std::vector<SweepPoint> points;
    std::string error;
    // Two values times two times one make four points. Point k takes knear from k / 2 and Q from k
    // % 2; MCS has a single value, so it reaches the texts but not the name.
    ASSERT_TRUE(sweepCombinations(defaultParameterTexts(),
                                  {{P_knear, {"10", "20"}}, {P_Q, {"20", "30"}}, {P_MCS, {"500"}}}, points, error));
    // This has to stop the test, because the loop below indexes four points.
    ASSERT_EQ(points.size(), 4u);
    const char* names[] = {"_k10_q20", "_k10_q30", "_k20_q20", "_k20_q30"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(points[k].namePart, names[k]);
        EXPECT_EQ(points[k].texts[P_MCS], "500");
        EXPECT_EQ(points[k].texts[P_mins], "15");  // the main window's default
    }
    EXPECT_EQ(points[3].texts[P_knear], "20");
    EXPECT_EQ(points[3].texts[P_Q], "30");
}

TEST(SweepCombinations, MoreThanAThousandRefusedWithTheCount) {
    std::vector<std::string> many;
    for (int k = 1; k <= 40; ++k) many.push_back(std::to_string(k));
    std::vector<SweepPoint> points;
    std::string error;
    // 40 times 40 is 1600, and the message must give that count.
    EXPECT_FALSE(sweepCombinations(defaultParameterTexts(), {{P_knear, many}, {P_Q, many}}, points, error));
    EXPECT_NE(error.find("1600"), std::string::npos) << error;
    // 40 times 25 is exactly 1000, which is still accepted. The points vector is the one from the
    // refused call, so it must end up with these 1000 and nothing besides.
    EXPECT_TRUE(sweepCombinations(defaultParameterTexts(), {{P_knear, many}, {P_Q, {many.begin(), many.begin() + 25}}},
                                  points, error));
    EXPECT_EQ(points.size(), 1000u);
}

}  // namespace
}  // namespace pxc
