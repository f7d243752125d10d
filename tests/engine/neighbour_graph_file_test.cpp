// The neighbour-graph file: what the writer writes reads back the same, and the reader
// refuses every fault with the line at fault, a file cut short included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/NeighbourGraphFile.h"
#include "engine_fixtures.h"
#include "support/file_bytes.h"

namespace pxc {
namespace {

// Three points on a line at 0, 1 and 3, two neighbours each.
NeighbourLists threePoints() {
    // Both vectors are flat: point p owns the k entries from p * k on, nearest first, with points
    // counted from 0. Point 1 owns entries 2 and 3: point 0 at distance 1 and point 2 at distance
    // 2.
    NeighbourLists lists;
    lists.points = 3;
    lists.k = 2;
    lists.index = {1, 2, 0, 2, 1, 0};
    lists.distance = {1.0, 3.0, 1.0, 2.0, 2.0, 3.0};
    return lists;
}

// Only points, k and source are set. The metric, standardized, columns and search lines come from
// the defaults of GraphFileHeader, which kHeader spells out.
std::string fileText(const NeighbourLists& lists) {
    GraphFileHeader header;
    header.points = lists.points;
    header.k = lists.k;
    header.source = "points.csv";
    std::string text = graphFileHeaderText(header);
    for (int p = 0; p < lists.points; ++p) appendGraphLine(text, lists, p);
    return text;
}

const std::string kHeader =
    "PXC neighbour graph\nformat 1\npoints 3\nneighbours 2\nmetric euclidean\nstandardized no\n"
    "columns all\nsearch exact\nsource points.csv\n";

TEST(NeighbourGraphFile, WritesTheHeaderAndOneLinePerPoint) {
    // In the file points count from 1, and each neighbour is a pair of number and distance. Point
    // 0 has neighbours 1 and 2 at distances 1 and 3, which gives "2 1 3 3".
    EXPECT_EQ(fileText(threePoints()), kHeader + "2 1 3 3\n1 1 3 2\n2 2 1 3\n");
}

TEST(NeighbourGraphFile, ReadsBackWhatWasWritten) {
    NeighbourLists lists = threePoints();
    // Entries 0 and 2 are the same pair seen from points 0 and 1, so both change together. The sum
    // stays below the second distance of either point, which keeps each line in ascending order as
    // the reader demands.
    lists.distance[0] = 0.1 + 0.2;  // no short decimal: the shortest exact text is written
    lists.distance[2] = 0.1 + 0.2;
    const GraphFileRead read = readGraphText(fileText(lists), GraphReadSettings());
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.header.points, 3);
    EXPECT_EQ(read.header.k, 2);
    EXPECT_EQ(read.header.source, "points.csv");
    EXPECT_EQ(read.lists.index, lists.index);
    // Compared for exact equality, so a writer that rounded 0.30000000000000004 to 0.3 would fail
    // here.
    EXPECT_EQ(read.lists.distance, lists.distance);
}

TEST(NeighbourGraphFile, KeepsTheFirstKnearNeighbours) {
    GraphReadSettings settings;
    // The file holds two neighbours per point and one is asked for, so entries 0, 2 and 4 of the
    // flat vectors remain. The default settings, as used in the test above, keep them all.
    settings.knear = 1;
    const GraphFileRead read = readGraphText(fileText(threePoints()), settings);
    ASSERT_TRUE(read.ok) << read.error;
    // k of the lists must shrink along with them, since it is the stride by which a point's
    // entries are found.
    EXPECT_EQ(read.lists.k, 1);
    EXPECT_EQ(read.lists.index, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(read.lists.distance, (std::vector<double>{1.0, 1.0, 2.0}));
}

TEST(NeighbourGraphFile, IsToldFromAMatrixByItsFirstLine) {
    EXPECT_TRUE(startsAsGraphFile(kHeader));
    // A UTF-8 byte order mark before the first line, or a carriage return after it, does not hide
    // the format.
    EXPECT_TRUE(startsAsGraphFile("\xEF\xBB\xBF" + kHeader));
    EXPECT_TRUE(startsAsGraphFile("PXC neighbour graph\r\nformat 1"));
    EXPECT_FALSE(startsAsGraphFile("0 1 2\n1 0 3\n2 3 0\n"));
    // The whole first line has to match; a longer line that merely begins with the same words is
    // refused.
    EXPECT_FALSE(startsAsGraphFile("PXC neighbour graphs\n"));
    EXPECT_FALSE(startsAsGraphFile(""));
}

// One damaged text, the neighbour count asked for (0 asks for no particular number) and the full
// message expected.
struct Fault {
    const char* name;
    std::string text;
    int knear;
    std::string error;
};

TEST(NeighbourGraphFile, RefusesEveryFaultWithItsLine) {
    const std::string body = "2 1 3 3\n1 1 3 2\n2 2 1 3\n";
    // Swaps one piece of the good header for another. The piece must occur in kHeader: otherwise
    // find returns npos and replace throws std::out_of_range.
    auto header = [](const std::string& from, const std::string& to) {
        std::string text = kHeader;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::vector<Fault> faults = {
        {"a matrix", "0 1\n1 0\n", 0, "line 1: expected 'PXC neighbour graph': not a neighbour-graph file"},
        {"a later format", header("format 1", "format 2") + body, 0,
         "line 2: format '2' is not one this program reads (1)"},
        {"k not below the points", header("neighbours 2", "neighbours 3") + body, 0,
         "line 4: neighbours '3' is not a number from 1 to points - 1"},
        {"an unknown metric", header("metric euclidean", "metric hamming") + body, 0,
         "line 5: unknown metric 'hamming'"},
        {"a header line missing", header("search exact\n", "") + body, 0,
         "line 8: expected 'search ...', found 'source points.csv'"},
        {"cut short in the header", kHeader.substr(0, kHeader.find("metric")), 0,
         "line 5: the file ends before the header line 'metric ...'"},
        {"cut short after a point", kHeader + "2 1 3 3\n", 0, "line 11: the file ends after 1 of its 3 points (cut short?)"},
        {"cut short within a line", kHeader + "2 1 3 3\n1 1 3", 0, "line 11: neighbour 2: its distance is missing"},
        {"too few neighbours", kHeader + "2 1\n1 1 3 2\n2 2 1 3\n", 0, "line 10: expected 2 neighbours, found 1"},
        {"too many neighbours", kHeader + "2 1 3 3 3 3\n1 1 3 2\n2 2 1 3\n", 0,
         "line 10: more than 2 neighbours, or text after them: ' 3 3'"},
        {"its own point", kHeader + "1 1 3 3\n1 1 3 2\n2 2 1 3\n", 0, "line 10: neighbour 1: 1 is the line's own point"},
        {"no such point", kHeader + "2 1 4 3\n1 1 3 2\n2 2 1 3\n", 0,
         "line 10: neighbour 2: 4 is not a point number from 1 to 3"},
        {"a point twice", kHeader + "2 1 2 3\n1 1 3 2\n2 2 1 3\n", 0, "line 10: neighbour 2: point 2 is listed twice"},
        {"a negative distance", kHeader + "2 -1 3 3\n1 1 3 2\n2 2 1 3\n", 0,
         "line 10: neighbour 1: '-1' is not a finite distance >= 0"},
        {"not a number", kHeader + "2 x 3 3\n1 1 3 2\n2 2 1 3\n", 0, "line 10: neighbour 1: 'x' is not a finite distance >= 0"},
        {"an infinite distance", kHeader + "2 inf 3 3\n1 1 3 2\n2 2 1 3\n", 0,
         "line 10: neighbour 1: 'inf' is not a finite distance >= 0"},
        {"nearest not first", kHeader + "3 3 2 1\n1 1 3 2\n2 2 1 3\n", 0,
         "line 10: neighbour 2: distance '1' is below the one before it"},
        {"more lines than points", kHeader + body + "2 1 3 3\n", 0, "line 13: more lines than the 3 points of the header"},
        {"more neighbours asked than held", kHeader + body, 3,
         "line 4: the file holds 2 neighbours per point, fewer than the 3 the experiment asks for ('k nearest neighbors')"},
    };
    for (const Fault& fault : faults) {
        GraphReadSettings settings;
        settings.knear = fault.knear;
        const GraphFileRead read = readGraphText(fault.text, settings);
        EXPECT_FALSE(read.ok) << fault.name;
        // The whole message is compared, so rewording an error in the reader means changing this
        // table too.
        EXPECT_EQ(read.error, fault.error) << fault.name;
        // A refused file leaves no partial lists, even when good points came before the fault, as
        // in the file cut short after its first point.
        EXPECT_TRUE(read.lists.index.empty()) << fault.name;
    }
}

// Goes through real files, where the tests above work on text in memory.
TEST(NeighbourGraphFile, ReadsAFileAndToldByItsFirstLine) {
    testing::ScratchDir dir;
    const std::string path = dir.file("graph.txt");
    testing::writeFile(path, fileText(threePoints()));
    EXPECT_TRUE(isGraphFile(path));
    const GraphFileRead read = readGraphFile(path, GraphReadSettings());
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.lists.index, threePoints().index);
    const std::string matrix = dir.file("matrix.txt");
    testing::writeFile(matrix, "0 1\n1 0\n");
    EXPECT_FALSE(isGraphFile(matrix));
    // A path with no file behind it is answered with false, as a matrix is, rather than with an
    // error.
    EXPECT_FALSE(isGraphFile(dir.file("none.txt")));
}

}  // namespace
}  // namespace pxc
