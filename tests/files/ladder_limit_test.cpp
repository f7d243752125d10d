// The ladder checks of a run: Tmax above Tmin for the superparamagnetic method only,
// and no ladder that never ends or walks more than 100,000 temperatures.
#include <gtest/gtest.h>

#include "files/LadderLimit.h"

namespace {

using pxc::Method;
using pxc::ParameterTexts;

struct LadderCase {
    const char* what;
    const char* Tmin;
    const char* Tmax;
    const char* NTsteps;
    const char* deltaTmin;
    Method method;
    const char* report;  // "" accepted
};

const LadderCase kLadderCases[] = {
    {"defaults", "0", "1", "110", "0.001", Method::Superparamagnetic, ""},
    {"defaults, sequential", "0", "1", "110", "0.001", Method::Sequential, ""},
    {"Tmax below Tmin", "2", "1", "110", "0.001", Method::Superparamagnetic,
     "Value 'T_max' should be greater than 'T_min'. \n"},
    {"Tmax equal to Tmin", "1", "1", "110", "0.001", Method::Superparamagnetic,
     "Value 'T_max' should be greater than 'T_min'. \n"},
    // The sequential run walks with deltaTmin instead: 4001 temperatures up to 5.
    {"Tmax below Tmin, sequential", "1", "0.5", "110", "0.001", Method::Sequential, ""},
    {"no method yet", "2", "1", "110", "0.001", Method::None, ""},
    // The step moves T up to 2^-6, where half the spacing of doubles exceeds it.
    {"step too small to change T", "0.01", "0.0100000000000001", "110", "0.001", Method::Superparamagnetic,
     "The temperature ladder never ends: from T = 0.015625 on, a step of 9.14672e-19 no longer changes the "
     "temperature, so it never reaches its ceiling 5.\n"
     "Please enter a larger value 'T_max' or a smaller value 'NT_Steps'.\n"},
    // A step of 18 of the smallest doubles sticks at 2^-1016.
    {"tiny Tmax", "0", "1e-320", "110", "0.001", Method::Superparamagnetic,
     "The temperature ladder never ends: from T = 1.42405e-306 on, a step of 8.89318e-323 no longer changes "
     "the temperature, so it never reaches its ceiling 5.\n"
     "Please enter a larger value 'T_max' or a smaller value 'NT_Steps'.\n"},
    {"NTsteps beyond int", "0", "1", "2147483648", "0.001", Method::Superparamagnetic,
     "The temperature ladder would have 10737418236 temperatures (from 0 in steps of 4.65661e-10 up to 5); "
     "at most 100000 are allowed.\n"
     "Please enter a larger value 'T_max' or a smaller value 'NT_Steps'.\n"},
    // 5 / 5e-5 = 100000 steps past 0: 100001 temperatures, one too many.
    {"one temperature too many", "0", "0.005", "100", "0.001", Method::Superparamagnetic,
     "The temperature ladder would have 100001 temperatures (from 0 in steps of 5e-05 up to 5); at most "
     "100000 are allowed.\n"
     "Please enter a larger value 'T_max' or a smaller value 'NT_Steps'.\n"},
    {"exactly the limit", "0.00005", "0.005", "99", "0.001", Method::Superparamagnetic, ""},
    {"sequential with a tiny deltaTmin", "1", "0.5", "110", "1e-9", Method::Sequential,
     "The temperature ladder would have 4000000001 temperatures (from 1 in steps of 1e-09 up to 5); at most "
     "100000 are allowed.\n"
     "Please enter a larger value 'Delta T_min' (the step width is the larger of it and ('T_max' - "
     "'T_min') / 'NT_Steps').\n"},
    {"sequential: deltaTmin makes a long ladder short", "0", "0.0001", "110", "0.01", Method::Sequential, ""},
    // Values the number report refuses are not reported twice.
    {"Tmax not a number", "0", "x", "110", "0.001", Method::Superparamagnetic, ""},
    {"Tmax infinite", "0", "inf", "110", "0.001", Method::Superparamagnetic, ""},
    {"deltaTmin infinite", "0", "1", "110", "1e309", Method::Sequential, ""},
    {"Tmin above the ceiling", "7", "8", "110", "0.001", Method::Superparamagnetic, ""},
};

TEST(LadderReport, RefusesLaddersThatNeverEndOrAreTooLong) {
    for (const LadderCase& c : kLadderCases) {
        ParameterTexts texts = pxc::defaultParameterTexts();
        texts[pxc::P_Tmin] = c.Tmin;
        texts[pxc::P_Tmax] = c.Tmax;
        texts[pxc::P_NTsteps] = c.NTsteps;
        texts[pxc::P_deltaTmin] = c.deltaTmin;
        EXPECT_EQ(pxc::ladderReport(texts, c.method), c.report) << c.what;
        EXPECT_EQ(pxc::runParameterReport(texts, c.method), pxc::numberReport(texts) + c.report) << c.what;
    }
}

TEST(LadderExtent, CountsTheTemperaturesAsTheRunsWalkThem) {
    // The default ladder: 0, 1/110, ... up to 5 + deltaT/100.
    const pxc::LadderExtent defaults = pxc::ladderExtent(0, 1.0 / 110);
    EXPECT_TRUE(defaults.reachesCeiling && defaults.withinLimit);
    EXPECT_EQ(defaults.temperatures, 551);
    // 0.1 added ten times is below 1: the sum, not 10 * 0.1, decides.
    EXPECT_EQ(pxc::ladderExtent(4.0, 0.1).temperatures, 11);
    EXPECT_EQ(pxc::ladderExtent(6.0, 0.1).temperatures, 0);
    // Stuck at once, and stuck only after 100,000 temperatures have moved T.
    const pxc::LadderExtent stuck = pxc::ladderExtent(1.0, 1e-17);
    EXPECT_FALSE(stuck.reachesCeiling);
    EXPECT_EQ(stuck.stuckAt, 1.0);
    const pxc::LadderExtent later = pxc::ladderExtent(0.01, 9e-19);
    EXPECT_FALSE(later.reachesCeiling);
    EXPECT_EQ(later.stuckAt, 0.015625);
}

}  // namespace
