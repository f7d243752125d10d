// The map of a matrix file: output names, and progress that rises to its end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "files/MatrixMap.h"
#include "support/scratch_dir.h"

namespace {

// Checks the file name and the progress reporting of the matrix map. One test compares mapCsvPath
// with a table of expected names. The other writes a distance matrix into a scratch folder, maps
// it with a GaugeLog as the sink, and then judges both the returned result and the sequence of
// gauge values collected on the way.
TEST(MatrixMap, CsvNameIsTheInputStemBesideIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"/data/exp1.txt", "/data/exp1_map.csv"},
        {"/data.v2/exp", "/data.v2/exp_map.csv"},   // a dot of a folder starts no extension
        {"matrix.tab.txt", "matrix.tab_map.csv"},
        {"plain", "plain_map.csv"},
        {"/data/.hidden", "/data/.hidden_map.csv"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(pxc::mapCsvPath(input), expected) << input;
}

// Keeps the gauge values in order of arrival; texts are dropped because a failure is read from the
// result.
struct GaugeLog : pxc::ProgressSink {
    std::vector<int> values;
    void gauge(int value) override { values.push_back(value); }
    void status(const std::string&) override {}
    void error(const std::string&) override {}
};

TEST(MatrixMap, ProgressRisesFromZeroToAHundred) {
    // Points on a circle, more than the dense solver takes.
    const int n = 1200;
    const pxc::testing::ScratchDir dir;
    const std::string path = dir.file("pxc_map_circle.txt");
    {
        // The inner block closes the stream, so the whole matrix is on disk before it is mapped.
        std::ofstream out(path);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                // Each entry is the chord between two points of the unit circle: i = 0 and j = 600
                // give the angles 0 and pi, so the distance is 2.
                const double a = 6.283185307179586 * i / n, b = 6.283185307179586 * j / n;
                out << (j ? " " : "") << std::hypot(std::cos(a) - std::cos(b), std::sin(a) - std::sin(b));
            }
            out << "\n";
        }
    }
    GaugeLog log;
    const pxc::MatrixMapResult result = pxc::mapMatrixFile(path, log);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.points, n);
    EXPECT_FALSE(result.symmetrised);
    // Stops here on too few values, since front() and back() need a filled vector.
    ASSERT_GE(log.values.size(), 10u);
    EXPECT_EQ(log.values.front(), 0);
    EXPECT_EQ(log.values.back(), 100);
    for (std::size_t k = 1; k < log.values.size(); ++k) EXPECT_GE(log.values[k], log.values[k - 1]);
    // Radius 1 at point 0 requires a map centred on the origin that keeps the scale of the
    // distances.
    EXPECT_NEAR(std::hypot(result.map.x[0], result.map.y[0]), 1.0, 1e-6);
    std::remove(path.c_str());
}

}  // namespace
