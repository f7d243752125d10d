// The test-matrix generator: draw order, value formula and the text of a row.
#include <filesystem>

#include "engine/GenerateMatrix.h"
#include "engine/random.h"
#include "engine_fixtures.h"

namespace pxc {
namespace {

// Of 5000 points the first group gets 1000 and the other two 2000 each, so the counts add up to
// the number asked for.
TEST(GenerateMatrixTest, PointsAreDrawnGroupByGroupXBeforeY) {
    EXPECT_EQ(testMatrixGroups(5000).size(), 3u);
    EXPECT_EQ(testMatrixGroups(5000)[0].count, 1000);
    EXPECT_EQ(testMatrixGroups(5000)[1].count, 2000);
    EXPECT_EQ(testMatrixGroups(5000)[2].count, 2000);

    processRandom().seed(123);
    // In each group the first number is the point count, the second the lowest coordinate and the
    // third the width: two points from 5 upwards, then one from 200 upwards.
    const std::vector<PlanePoint> points = drawGroupedPoints({{2, 5, 96}, {1, 200, 201}});
    PortableRandom expected;
    expected.seed(123);
    // A braced list is evaluated left to right, so r[0] is surely the first draw; as function
    // arguments the calls could run in any order.
    const int r[6] = {expected.next(), expected.next(), expected.next(),
                      expected.next(), expected.next(), expected.next()};
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].x, 5 + (96 * r[0]) / 32768.0);
    EXPECT_EQ(points[0].y, 5 + (96 * r[1]) / 32768.0);
    EXPECT_EQ(points[1].y, 5 + (96 * r[3]) / 32768.0);
    // The third point takes draws 4 and 5, because one sequence runs on across the groups.
    EXPECT_EQ(points[2].x, 200 + (201 * r[4]) / 32768.0);
    EXPECT_EQ(points[2].y, 200 + (201 * r[5]) / 32768.0);
    // The generator is not reseeded: a second draw continues the sequence.
    EXPECT_EQ(processRandom().state(), expected.state());
}

TEST(GenerateMatrixTest, ARowHoldsGDistancesAndItsLineEnd) {
    // Points 0 and 1 lie 5 apart (3-4-5 triangle). The tiny y of point 2 shows the rounding to six
    // significant digits: 0.000123456789 becomes 0.000123457.
    const std::vector<PlanePoint> points{{0, 0}, {3, 4}, {0, 0.000123456789}};
    std::string text;
    appendDistanceRow(text, points, 1, true);
    EXPECT_EQ(text, "5 0 4.9999 2\n");
    // Rows are appended to the text, so it is emptied before the next one is compared.
    text.clear();
    appendDistanceRow(text, points, 0, false);
    EXPECT_EQ(text, "0 5 0.000123457\n");
}

TEST(GenerateMatrixTest, DefaultPathIsInTheTemporaryFolder) {
    const std::string path = defaultTestMatrixPath();
    EXPECT_EQ(std::filesystem::path(path).filename(), "distmatrix_5000.txt");
    EXPECT_EQ(std::filesystem::path(path).parent_path().filename(), "Kelvo");
}

}  // namespace
}  // namespace pxc
