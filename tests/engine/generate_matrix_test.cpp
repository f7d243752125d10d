// The test-matrix generator: draw order, value formula and file format.
#include <algorithm>
#include <cmath>

#include "engine/GenerateMatrix.h"
#include "engine/MatrixReader.h"
#include "engine/random.h"
#include "engine_fixtures.h"

namespace pxc {
namespace {

using testing::readText;
using testing::ScratchDir;
using testing::splitLines;

TEST(GenerateMatrixTest, PointsAreDrawnGroupByGroupXBeforeY) {
    EXPECT_EQ(testMatrixGroups(5000).size(), 3u);
    EXPECT_EQ(testMatrixGroups(5000)[0].count, 1000);
    EXPECT_EQ(testMatrixGroups(5000)[1].count, 2000);
    EXPECT_EQ(testMatrixGroups(5000)[2].count, 2000);

    processRandom().seed(123);
    const std::vector<PlanePoint> points = drawGroupedPoints({{2, 5, 96}, {1, 200, 201}});
    PortableRandom expected;
    expected.seed(123);
    const int r[6] = {expected.next(), expected.next(), expected.next(),
                      expected.next(), expected.next(), expected.next()};
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].x, 5 + (96 * r[0]) / 32768.0);
    EXPECT_EQ(points[0].y, 5 + (96 * r[1]) / 32768.0);
    EXPECT_EQ(points[1].y, 5 + (96 * r[3]) / 32768.0);
    EXPECT_EQ(points[2].x, 200 + (201 * r[4]) / 32768.0);
    EXPECT_EQ(points[2].y, 200 + (201 * r[5]) / 32768.0);
    // The generator is not reseeded: a second draw continues the sequence.
    EXPECT_EQ(processRandom().state(), expected.state());
}

TEST(GenerateMatrixTest, MatrixLinesHoldGDistancesThenTheRowNumber) {
    ScratchDir dir;
    const std::string path = dir.file("sub/folder/m.txt");
    std::string error;
    ASSERT_TRUE(writeDistanceMatrix(path, {{0, 0}, {3, 4}, {0, 0.000123456789}}, true, error));
    EXPECT_EQ(readText(path),
              "0 5 0.000123457 1\n"
              "5 0 4.9999 2\n"
              "0.000123457 4.9999 0 3\n");
    ASSERT_TRUE(writeDistanceMatrix(path, {{0, 0}, {1e6, 0}}, false, error));
    EXPECT_EQ(readText(path), "0 1e+06\n1e+06 0\n");
    // A folder that cannot be made (a file stands in its place): false and a message.
    error.clear();
    EXPECT_FALSE(writeDistanceMatrix(path + "/inside.txt", {{0, 0}}, false, error));
    EXPECT_NE(error.find(path), std::string::npos);
}

TEST(GenerateMatrixTest, TheFiveThousandPointFileHasItsShape) {
    ScratchDir dir;
    const std::string path = dir.file("Kelvo/distmatrix_5000.txt");
    std::string error;
    ASSERT_TRUE(GenerateDistMatrix(path, error)) << error;

    // Every line: 5000 distances each followed by a blank, then the row number.
    std::ifstream in(path, std::ios::binary);
    std::string line;
    int lines = 0;
    bool shapeOk = true;
    while (std::getline(in, line)) {
        ++lines;
        const std::string suffix = " " + std::to_string(lines);
        shapeOk = shapeOk && std::count(line.begin(), line.end(), ' ') == 5000 &&
                  line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
    EXPECT_EQ(lines, 5000);
    EXPECT_TRUE(shapeOk);

    // Row 1: group 1 lies in a square of side 96, group 3 far away from it.
    MatrixNumberStream numbers(path);
    std::vector<double> row(5001);
    numbers.readRow(row);
    EXPECT_EQ(row[0], 0.0);
    for (int j = 1; j < 1000; ++j) EXPECT_LT(row[j], 96 * std::sqrt(2.0)) << j;
    for (int j = 3000; j < 5000; ++j) EXPECT_GT(row[j], 199 * std::sqrt(2.0)) << j;
}

TEST(GenerateMatrixTest, SameGeneratorStateGivesTheSameMatrix) {
    ScratchDir dir;
    const std::string path = dir.file("m.txt");
    std::string error;
    const auto groups = testMatrixGroups(30);
    processRandom().seed(1);
    ASSERT_TRUE(writeDistanceMatrix(path, drawGroupedPoints(groups), true, error));
    const std::string first = readText(path);
    // Without reseeding the sequence continues and the matrix differs.
    ASSERT_TRUE(writeDistanceMatrix(path, drawGroupedPoints(groups), true, error));
    EXPECT_NE(readText(path), first);
    processRandom().seed(1);
    ASSERT_TRUE(writeDistanceMatrix(path, drawGroupedPoints(groups), true, error));
    EXPECT_EQ(readText(path), first);
}

TEST(GenerateMatrixTest, DefaultPathIsInTheTemporaryFolder) {
    const std::string path = defaultTestMatrixPath();
    EXPECT_EQ(std::filesystem::path(path).filename(), "distmatrix_5000.txt");
    EXPECT_EQ(std::filesystem::path(path).parent_path().filename(), "Kelvo");
}

}  // namespace
}  // namespace pxc
