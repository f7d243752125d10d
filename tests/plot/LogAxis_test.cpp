// The logarithmic axis: mapping of values and the decades and minor ticks it marks.
#include <gtest/gtest.h>

#include <cmath>

#include "plot/LogAxis.h"

namespace {

TEST(LogAxis, MappingLeavesOutSizesWithoutALogarithm) {
    const struct {
        double value;
        double coordinate;
    } cases[] = {{1, 0}, {10, 1}, {1000, 3}, {2, std::log10(2.0)}, {5000, std::log10(5000.0)}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(pxc::logAxisCoordinate(c.value), c.coordinate) << c.value;
    for (double none : {0.0, -1.0, std::nan("")}) EXPECT_TRUE(std::isnan(pxc::logAxisCoordinate(none))) << none;
}

TEST(LogAxis, DecadesLabelledMinorTicksBetween) {
    // Sizes 1 to 5000: decades 1, 10, 100, 1000; minor ticks 2..9 of each decade up to 5000.
    const auto ticks = pxc::logTicks(0.0, std::log10(5000.0));
    std::vector<std::string> labels;
    int minor = 0;
    for (const auto& t : ticks) {
        EXPECT_NEAR(t.coordinate, std::log10(t.value), 1e-12);
        if (t.major) labels.push_back(t.label);
        else ++minor;
        EXPECT_EQ(t.major, !t.label.empty());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"1", "10", "100", "1000"}));
    EXPECT_EQ(minor, 3 * 8 + 4);  // 2..9 of three decades, 2000..5000
}

TEST(LogAxis, MinorTicksFollowTheSpanInView) {
    // A fitted diagram leaves room around its points: sizes 1 to 80 are seen from a
    // little below 1 to a little above 80, less than two decades, which keep their
    // minor ticks though the view touches a third decade below 1.
    int minor = 0;
    for (const auto& t : pxc::logTicks(-0.03, std::log10(85.0), 12, 2)) minor += t.major ? 0 : 1;
    EXPECT_EQ(minor, 8 + 7);  // 2..9 and 20..80

    // Zoomed in within one decade, no decade is in view: the values 2..9 carry labels.
    std::vector<std::string> labels;
    for (const auto& t : pxc::logTicks(std::log10(15.0), std::log10(45.0), 12, 1)) {
        EXPECT_EQ(t.major, !t.label.empty());
        if (t.major) labels.push_back(t.label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"20", "30", "40"}));
}

TEST(LogAxis, ManyDecadesThinOutAndDropMinorTicks) {
    const auto ticks = pxc::logTicks(-10.0, 20.0, 6, 6);
    int major = 0;
    for (const auto& t : ticks) {
        EXPECT_TRUE(t.major);
        EXPECT_EQ(static_cast<int>(t.coordinate) % 5, 0);
        ++major;
    }
    EXPECT_EQ(major, 7);  // -10, -5, ..., 20
    EXPECT_TRUE(pxc::logTicks(std::nan(""), 1.0).empty());
    // Reversed bounds give the same ticks.
    EXPECT_EQ(pxc::logTicks(2.0, 0.0).size(), pxc::logTicks(0.0, 2.0).size());
}

}  // namespace
