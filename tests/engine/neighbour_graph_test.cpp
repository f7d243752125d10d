// Matrix reading, nearest-neighbour selection, the neighbour graph and its scales.
#include <cmath>
#include <limits>

#include "engine/MatrixReader.h"
#include "engine/NeighbourGraph.h"
#include "engine_fixtures.h"

namespace pxc {
namespace {

using testing::ScratchDir;
using testing::writeFile;

// Checks the path from matrix text to neighbour graph in its separate stages. The graph tests feed
// in-memory rows to a NeighbourGraphBuilder, one addRow per point in index order and then finish,
// and compare the resulting neighbour slices, distances and averages with values worked out by
// hand. The reader tests write small or very large files into a scratch directory and check the
// line count and the stream of numbers. No test depends on another.
TEST(MinTest, PicksTheNearestUsableEntryByTheTieRules) {
    struct Case {
        const char* what;
        std::vector<double> row;
        int expected;
    };
    // Every row starts with 0, an entry that is never chosen, so an expected result of 0 can only
    // mean that nothing was usable.
    const Case cases[] = {
        {"smallest wins", {0, 3, 1, 2}, 2},
        {"equal smallest: highest index wins", {0, 2, 1, 1, 5, 1}, 5},
        {"zero is never chosen", {0, 0, 4, 0}, 2},
        {"above 1,000,000 is never chosen", {0, 1000000.5, 2000000}, 0},
        {"1,000,000 itself can be chosen", {0, 1000000.5, 1000000}, 2},
        {"nothing usable gives 0", {0, 0, 0}, 0},
        {"negative distances count as small", {0, 3, -1}, 2},
        {"NaN is skipped", {0, std::numeric_limits<double>::quiet_NaN(), 7}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(min(c.row.data(), kMaxNeighbourDistance, static_cast<int>(c.row.size())),
                  c.expected)
            << c.what;
}

// Takes the rows by value, so addRow works on a copy and a caller can build several graphs from
// one matrix.
NeighbourGraph buildGraph(std::vector<std::vector<double>> rows, int knear) {
    NeighbourGraphBuilder builder(static_cast<int>(rows.size()), knear);
    for (std::size_t i = 0; i < rows.size(); ++i) builder.addRow(static_cast<int>(i), rows[i]);
    return builder.finish();
}

std::vector<int> neighboursOf(const NeighbourGraph& g, int i) {
    // Point i owns the half-open range from offsets[i] to offsets[i + 1], so offsets needs one
    // entry more than there are points.
    return {g.neighbours.begin() + g.offsets[i], g.neighbours.begin() + g.offsets[i + 1]};
}

TEST(NeighbourGraphTest, ThreePointExampleGivesKAndDurchabst) {
    // d(0,1) = 1, d(0,2) = 2, d(1,2) = 3, knear = 1: 0 picks 1, 1 picks 0, 2 picks 0.
    const NeighbourGraph g = buildGraph({{0, 1, 2}, {1, 0, 3}, {2, 3, 0}}, 1);
    // The pairs (0,1) and (0,2) are stored in both directions, which gives 4 entries and K = 4 / 3
    // points. The picked distances are 1, 1 and 2; their sum 4 over 4 entries gives the mean 1.
    EXPECT_EQ(g.trueEntries, 4);
    EXPECT_DOUBLE_EQ(g.K, 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(g.durchabst, 1.0);
    EXPECT_EQ(neighboursOf(g, 0), (std::vector<int>{1, 2}));
    EXPECT_EQ(neighboursOf(g, 1), (std::vector<int>{0}));
    EXPECT_EQ(neighboursOf(g, 2), (std::vector<int>{0}));
}

TEST(NeighbourGraphTest, SurplusPicksJoinToPointZeroAndLaterPicksOverwriteDistances) {
    // knear = 2. Row 1 has one usable distance: its second pick is point 0 again with
    // ab[0] already 0, so 0 is added to the sum and stored as d(1,0). Row 2 sees
    // d(2,0) = 9 where row 0 saw 4: the later pick overwrites the stored distance.
    const NeighbourGraph g = buildGraph({{0, 1, 4}, {1, 0, 0}, {9, 5, 0}}, 2);
    EXPECT_EQ(neighboursOf(g, 0), (std::vector<int>{1, 2}));
    EXPECT_EQ(neighboursOf(g, 1), (std::vector<int>{0, 2}));
    EXPECT_EQ(neighboursOf(g, 2), (std::vector<int>{0, 1}));
    EXPECT_EQ(g.distances[g.offsets[0]], 0.0);      // d(0,1)
    EXPECT_EQ(g.distances[g.offsets[0] + 1], 9.0);  // d(0,2)
    EXPECT_EQ(g.distances[g.offsets[1] + 1], 5.0);  // d(1,2)
    // Picks: row 0: 1, 4; row 1: 1, 0; row 2: 5, 9 -> sum 20 over 6 true entries.
    EXPECT_EQ(g.trueEntries, 6);
    EXPECT_DOUBLE_EQ(g.K, 2.0);
    EXPECT_DOUBLE_EQ(g.durchabst, 20.0 / 6.0);
}

TEST(NeighbourGraphTest, KnearBeyondTheRowGivesTheSameGraphAsOneSurplusPick) {
    const std::vector<std::vector<double>> rows = {
        {0, 1, 2, 1e7}, {1, 0, 3, 4}, {2, 3, 0, 5}, {1e7, 4, 5, 0}};
    // With knear 4 each row has already run out of usable entries and set its column 0 to 0.
    // Further picks only add 0 and store the same 0 again, so a billion picks must change nothing.
    const NeighbourGraph few = buildGraph(rows, 4);
    const NeighbourGraph huge = buildGraph(rows, 1000000000);
    EXPECT_EQ(huge.neighbours, few.neighbours);
    EXPECT_EQ(huge.distances, few.distances);
    EXPECT_EQ(huge.durchabst, few.durchabst);
    // Point 3's first surplus pick adds the unusable 1e7 to the sum and joins it to 0;
    // its second stores distance 0 for the pair.
    EXPECT_EQ(neighboursOf(huge, 0), (std::vector<int>{0, 1, 2, 3}));
    // Point 0 has the neighbours 0, 1, 2, 3, so offset 3 is its entry for point 3.
    EXPECT_EQ(huge.distances[huge.offsets[0] + 3], 0.0);
    EXPECT_GT(huge.durchabst, 1e7 / huge.trueEntries);
}

TEST(NeighbourGraphTest, PointZeroWithoutUsableDistanceBecomesItsOwnNeighbour) {
    const NeighbourGraph g = buildGraph({{0, 0}, {0, 0}}, 1);
    EXPECT_EQ(neighboursOf(g, 0), (std::vector<int>{0, 1}));
    EXPECT_EQ(neighboursOf(g, 1), (std::vector<int>{0}));
    // The self pair has the same key in both directions and therefore counts once.
    EXPECT_EQ(g.trueEntries, 3);  // (0,0), (0,1), (1,0)
}

TEST(NeighbourGraphTest, CouplingAtTheMeanDistance) {
    NeighbourGraph g;
    g.K = 6;
    g.durchabst = 2.5;
    const double J = g.coupling(2.5);
    // exp(-0.5) / 6 = 0.60653 / 6 = 0.101088. Dividing by 0.05 gives 2.0218, and 1 - exp(-2.0218)
    // = 0.86758.
    EXPECT_NEAR(J, std::exp(-0.5) / 6, 1e-15);
    EXPECT_NEAR(J, 0.101088, 5e-7);
    EXPECT_NEAR(1 - std::exp(-J / 0.05), 0.86758, 5e-6);
    EXPECT_DOUBLE_EQ(g.coupling(0.0), 1.0 / 6);
}

TEST(MatrixReaderTest, CountsLinesAsTheEnginesDo) {
    ScratchDir dir;
    struct Case {
        const char* what;
        std::string text;
        long long lines;
    };
    const Case cases[] = {
        {"empty file", "", 0},
        {"last line without line end", "1 2\n3 4", 2},
        {"last line with line end", "1 2\n3 4\n", 2},
        {"empty lines count", "1\n\n\n", 3},
        {"CR LF is one line end", "1 2\r\n3 4\r\n", 2},
        {"lone CR ends a line", "1 2\r3 4\r", 2},
        {"single blank line", "\n", 1},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file("m.txt");
        writeFile(path, c.text);
        // Starts at the opposite of the expected value, so the check shows that the call set it.
        bool opened = false;
        EXPECT_EQ(countMatrixLines(path, &opened), c.lines) << c.what;
        EXPECT_TRUE(opened);
    }
    bool opened = true;
    // An empty file also counts 0 lines; only the flag tells the two apart.
    EXPECT_EQ(countMatrixLines(dir.file("missing.txt"), &opened), 0);
    EXPECT_FALSE(opened);
}

TEST(MatrixReaderTest, EveryTokenIsOneEntryAndMissingEntriesReadAsZero) {
    ScratchDir dir;
    const std::string path = dir.file("m.txt");
    writeFile(path, "1.5 +2 abc 1e2x\r\n-3\t.25\n7");
    MatrixNumberStream stream(path);
    ASSERT_TRUE(stream.isOpen());
    // The filler -1 shows that the two entries past the seven tokens are written as 0, not left
    // alone.
    std::vector<double> row(9, -1.0);
    stream.readRow(row);
    EXPECT_EQ(row, (std::vector<double>{1.5, 2, 0, 100, -3, 0.25, 7, 0, 0}));

    MatrixNumberStream missing(dir.file("missing.txt"));
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(missing.next(), 0.0);
}

TEST(MatrixReaderTest, TokensSpanningTheReadBufferStayWhole) {
    ScratchDir dir;
    const std::string path = dir.file("big.txt");
    // More than one read chunk of text, with a long token at the end.
    std::string text;
    const int count = 300000;
    // The fraction .125 is exact in binary, so the values can be compared with ==.
    for (int i = 0; i < count; ++i) text += std::to_string(i % 1000) + ".125 ";
    // The leading zeros leave the value at 42, but a token cut at a buffer edge would yield a 0
    // first.
    text += std::string(3000000, '0') + "42";
    writeFile(path, text);
    MatrixNumberStream stream(path);
    double sum = 0;
    bool allMatch = true;
    for (int i = 0; i < count; ++i) {
        const double v = stream.next();
        allMatch = allMatch && v == (i % 1000) + 0.125;
        sum += v;
    }
    EXPECT_TRUE(allMatch);
    EXPECT_EQ(stream.next(), 42.0);
    EXPECT_EQ(stream.next(), 0.0);
}

}  // namespace
}  // namespace pxc
