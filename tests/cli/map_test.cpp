// `pxc map`: the CSV it writes (format, names, numbers that keep the distances) and
// its refusals.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_fixtures.h"
#include "support/saved_experiment.h"

namespace {

using pxc::testing::CliScratch;

// Three points of a plane: (0,0), (3,0), (0,4).
const char* const kTriangle = "0 3 4\n3 0 5\n4 5 0\n";

// The fields stay text so that a test can check how a number is written as well as its value.
struct Row {
    std::string point, x, y;
};

// The header is handed back through the second parameter and is not counted as a row. A line with
// too few fields leaves the rest empty, and fields after the third are ignored.
std::vector<Row> csvRows(const std::string& text, std::string& header) {
    std::istringstream in(text);
    std::getline(in, header);
    std::vector<Row> rows;
    for (std::string line; std::getline(in, line);) {
        Row r;
        std::istringstream fields(line);
        std::getline(fields, r.point, ',');
        std::getline(fields, r.x, ',');
        std::getline(fields, r.y, ',');
        rows.push_back(r);
    }
    return rows;
}

std::size_t csvRowsSize(const std::string& text) {
    std::string header;
    return csvRows(text, header).size();
}

TEST(PxcMap, WritesPointXYWithShortestNumbersThatKeepTheDistances) {
    CliScratch dir;
    dir.write("tri.txt", kTriangle);
    const auto r = dir.pxc("map tri.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("written to tri_map.csv"), std::string::npos) << r.out;
    // A 3-4-5 triangle lies in a plane, so two axes lose nothing.
    EXPECT_NE(r.out.find("The two axes hold 100.0% of the distance structure."), std::string::npos);
    const std::string text = dir.read("tri_map.csv");
    std::string header;
    const std::vector<Row> rows = csvRows(text, header);
    EXPECT_EQ(header, "point,x,y");
    // Must stop the test on failure, because the arrays and loops below take exactly three rows.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(text.back(), '\n');
    double x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].point, std::to_string(i + 1));
        x[i] = std::stod(rows[i].x);
        y[i] = std::stod(rows[i].y);
        // Shortest round trip: printing the value read back gives the same text.
        for (const auto& [field, value] : {std::pair{rows[i].x, x[i]}, std::pair{rows[i].y, y[i]}}) {
            char buffer[32];
            // Without a precision std::to_chars writes the shortest text that reads back as the
            // same double. A field "0.10000000000000001" would fail, since its value prints as
            // "0.1".
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
            EXPECT_EQ(field, std::string(buffer, end));
        }
    }
    const double expected[3][3] = {{0, 3, 4}, {3, 0, 5}, {4, 5, 0}};
    // Only distances are compared, since a map may be shifted, turned or mirrored and still be
    // right.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(std::hypot(x[i] - x[j], y[i] - y[j]), expected[i][j], 1e-12);
}

// Distances whose squares are beyond the range of double are mapped all the same.
TEST(PxcMap, DistancesNearTheEndsOfTheRangeOfDouble) {
    // At e300 the square of 3e300 would be 9e600, far above the largest double of about 1.8e308;
    // at e-300 the squares would vanish to 0. The value 1e-320 is itself subnormal, about 2024
    // steps of the smallest double, so rounding alone can shift it by some 0.025%.
    for (const char* scale : {"e300", "e-300", "e-320"}) {
        SCOPED_TRACE(scale);
        // std::strtod returns the subnormal value for 1e-320, where std::stod may throw
        // std::out_of_range. The coordinates below are read the same way for the same reason.
        const double factor = std::strtod((std::string("1") + scale).c_str(), nullptr);
        CliScratch dir;
        std::string matrix;
        for (const char* row : {"0 3 4", "3 0 5", "4 5 0"}) {
            std::istringstream values(row);
            // Turns "0 3 4" into "0 3e300 4e300 "; the blank at the end then becomes the newline
            // of the row.
            for (std::string v; values >> v;) matrix += v + (v == "0" ? "" : scale) + " ";
            matrix.back() = '\n';
        }
        dir.write("tri.txt", matrix);
        const auto r = dir.pxc("map tri.txt");
        ASSERT_EQ(r.status, 0) << r.err;
        std::string header;
        const std::vector<Row> rows = csvRows(dir.read("tri_map.csv"), header);
        ASSERT_EQ(rows.size(), 3u);
        const double expected[3][3] = {{0, 3, 4}, {3, 0, 5}, {4, 5, 0}};
        // Subnormal distances carry only a few bits.
        const double tolerance = factor < 1e-310 ? 1e-3 : 1e-12;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // Dividing by the factor brings the difference back to the scale of the 3-4-5
                // triangle, so one table of expected distances serves all three scales.
                const double dx = (std::strtod(rows[i].x.c_str(), nullptr) - std::strtod(rows[j].x.c_str(), nullptr)) / factor;
                const double dy = (std::strtod(rows[i].y.c_str(), nullptr) - std::strtod(rows[j].y.c_str(), nullptr)) / factor;
                EXPECT_NEAR(std::hypot(dx, dy), expected[i][j], tolerance) << i << "," << j;
            }
    }
}

TEST(PxcMap, ExperimentMapsItsMatrixAndOutputNamesFollowTheInput) {
    CliScratch dir;
    std::filesystem::create_directories(dir.file("data"));
    dir.write("data/tri.txt", kTriangle);
    // The matrix path is relative: found beside the experiment file.
    pxc::testing::SavedExperiment saved;
    // There is no tri.txt in the folder the command runs in, so the run succeeds only if the name
    // is looked up next to data/exp.txt.
    saved.matrix = "tri.txt";
    dir.write("data/exp.txt", saved.text());
    const auto byExperiment = dir.pxc("map data/exp.txt");
    ASSERT_EQ(byExperiment.status, 0) << byExperiment.err;
    EXPECT_EQ(csvRowsSize(dir.read("data/exp_map.csv")), 3u);
    const auto named = dir.pxc("map data/tri.txt -o out.csv");
    ASSERT_EQ(named.status, 0) << named.err;
    // The same matrix reached through an experiment or directly must give the same bytes. The
    // default name puts the map beside the input, while -o is taken from the folder the command
    // runs in.
    EXPECT_EQ(dir.read("out.csv"), dir.read("data/exp_map.csv"));
}

// Twelve items of three features beside a column of words; the map of a graph made of
// columns 1 and 3, standardised.
std::string wordedTable() {
    // The first row comes out as "0.000000,item0,1.000000,9.000000". The words take up column 2,
    // so the three features are columns 1, 3 and 4 of the file.
    std::string text = "a,name,b,c\n";
    const double values[12][3] = {{0, 1, 9},  {1, 3, 8},  {2, 2, 7},   {3, 5, 5},  {4, 4, 6},   {5, 8, 1},
                                  {6, 7, 3},  {7, 9, 2},  {10, 2, 20}, {11, 3, 22}, {13, 1, 21}, {12, 6, 25}};
    for (int i = 0; i < 12; ++i)
        text += std::to_string(values[i][0]) + ",item" + std::to_string(i) + "," + std::to_string(values[i][1]) +
                "," + std::to_string(values[i][2]) + "\n";
    return text;
}

// Flattens the map to x1, y1, x2, y2 and so on, so 12 points give 24 numbers and entry i belongs
// to row i / 2.
std::vector<double> csvNumbers(const std::string& text) {
    std::string header;
    std::vector<double> numbers;
    for (const Row& r : csvRows(text, header)) {
        numbers.push_back(std::stod(r.x));
        numbers.push_back(std::stod(r.y));
    }
    return numbers;
}

// The map of a neighbour graph (or of an experiment on one) comes from the features it
// was made of, read with its columns and standardisation: for Euclidean distances that
// is the classical scaling of those features' distance matrix.
TEST(PxcMap, ANeighbourGraphIsMappedFromItsFeatures) {
    CliScratch dir;
    dir.write("cells.csv", wordedTable());
    // Picks a and c. Both commands must get the same options, or the two maps would be drawn from
    // different features. Two features span a plane, which is why the map below holds 100.0%.
    const std::string options = " --columns 1,4 --standardize";
    ASSERT_EQ(dir.pxc("neighbours cells.csv --k 4" + options).status, 0);
    ASSERT_EQ(dir.pxc("distances cells.csv -o matrix.txt" + options).status, 0);
    ASSERT_EQ(dir.pxc("map matrix.txt -o matrix_map.csv").status, 0);
    const auto mapped = dir.pxc("map cells_neighbours.txt");
    ASSERT_EQ(mapped.status, 0) << mapped.err;
    EXPECT_NE(mapped.out.find("Map of 12 points written to cells_neighbours_map.csv\nThe two axes hold 100.0% of the "
                              "distance structure.\nDrawn from the features of cells.csv (principal components).\n"),
              std::string::npos)
        << mapped.out;
    const std::vector<double> fromFeatures = csvNumbers(dir.read("cells_neighbours_map.csv"));
    const std::vector<double> fromMatrix = csvNumbers(dir.read("matrix_map.csv"));
    ASSERT_EQ(fromFeatures.size(), 24u);
    ASSERT_EQ(fromMatrix.size(), 24u);
    // The coordinates themselves are compared and not just the distances, so both ways must also
    // agree on the order and the signs of the axes. The tolerance allows for rounding, as the two
    // calculations differ.
    for (std::size_t i = 0; i < fromFeatures.size(); ++i) EXPECT_NEAR(fromFeatures[i], fromMatrix[i], 1e-9) << i;

    // An experiment on the graph, in another folder: the graph found beside it, the
    // table as the graph names it.
    std::filesystem::create_directories(dir.file("runs"));
    ASSERT_EQ(dir.pxc("new cells_neighbours.txt --k 4 -o runs/exp.txt").status, 0);
    const auto byExperiment = dir.pxc("map runs/exp.txt");
    ASSERT_EQ(byExperiment.status, 0) << byExperiment.err;
    // The experiment sits in runs/ while the graph and its table are one folder up, and the map is
    // named after the experiment. The bytes must still match the map made from the graph directly.
    EXPECT_EQ(dir.read("runs/exp_map.csv"), dir.read("cells_neighbours_map.csv"));
}

TEST(PxcMap, AGraphsMapNeedsItsUnchangedTableAndNeverReplacesIt) {
    CliScratch dir;
    dir.write("cells.csv", wordedTable());
    // The range 3-4 together with column 1 takes all three features and leaves out the words.
    ASSERT_EQ(dir.pxc("neighbours cells.csv --k 4 --columns 1,3-4").status, 0);
    // The table is refused as output even with --force.
    const auto ontoTable = dir.pxc("map cells_neighbours.txt -o cells.csv --force");
    EXPECT_EQ(ontoTable.status, 1);
    EXPECT_NE(ontoTable.err.find("is the feature table"), std::string::npos) << ontoTable.err;
    EXPECT_EQ(dir.read("cells.csv"), wordedTable());

    // One more row makes 13 items against the 12 points of the graph, so rows and points no longer
    // correspond.
    dir.write("cells.csv", wordedTable() + "1,extra,2,3\n");
    const auto changed = dir.pxc("map cells_neighbours.txt");
    EXPECT_EQ(changed.status, 1);
    EXPECT_NE(changed.err.find("cells.csv has 13 items, but the graph was made of 12 points: the table was changed "
                               "since"),
              std::string::npos)
        << changed.err;
    std::filesystem::remove(dir.file("cells.csv"));
    const auto missing = dir.pxc("map cells_neighbours.txt");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("The map of a neighbour graph is drawn from the features it was made of, but its "
                               "table cells.csv cannot be found"),
              std::string::npos)
        << missing.err;
    // The last two commands would have written to this default name; neither refusal may leave a
    // map there.
    EXPECT_FALSE(std::filesystem::exists(dir.file("cells_neighbours_map.csv")));
}

TEST(PxcMap, NonSymmetricMatrixIsMappedWithANotice) {
    CliScratch dir;
    // Only this pair differs, and (2 + 4) / 2 is exactly 3, so the averaged matrix is the triangle
    // itself. That is why the two maps can be compared byte for byte below.
    dir.write("asym.txt", "0 2 4\n4 0 5\n4 5 0\n");  // d12 = 2, d21 = 4: the mean 3
    const auto r = dir.pxc("map asym.txt -o a.csv");
    ASSERT_EQ(r.status, 0) << r.err;
    // The notice goes to standard error although the command succeeds with status 0.
    EXPECT_NE(r.err.find("not symmetric: the map uses the mean of d(i,j) and d(j,i)"),
              std::string::npos)
        << r.err;
    dir.write("sym.txt", kTriangle);
    ASSERT_EQ(dir.pxc("map sym.txt -o s.csv").status, 0);
    EXPECT_EQ(dir.read("a.csv"), dir.read("s.csv"));
}

TEST(PxcMap, UnusableMatricesAreRefusedAndTheOutputKept) {
    CliScratch dir;
    dir.write("ragged.txt", "0 1 2\n1 0\n2 3 0\n");
    dir.write("word.txt", "0 1\nabc 0\n");
    std::string big;
    // One number per line is enough, because the limit on points is reported before the short rows
    // are. This keeps the file near 10 kB, where a full matrix would need 25 million numbers.
    for (int i = 0; i < 5001; ++i) big += "0\n";
    dir.write("big.txt", big);
    pxc::testing::SavedExperiment saved;
    // No file gone.txt is written, so the experiment reads well but its matrix cannot be opened.
    saved.matrix = "gone.txt";
    dir.write("exp.txt", saved.text());
    struct Case {
        const char* args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"map missing.txt -o out.csv", 1, "missing.txt"},
        {"map ragged.txt -o out.csv", 1, "ragged.txt: not a valid distance matrix: line 2"},
        {"map word.txt -o out.csv", 1, "line 2, value 'abc': not a number"},
        {"map big.txt -o out.csv", 1, "big.txt: 5001 points; the map takes at most 5000"},
        {"map exp.txt -o out.csv", 1, "gone.txt"},
        {"map", 2, "usage: pxc map"},
        {"map a.txt b.txt", 2, "usage: pxc map"},
        {"map ragged.txt -o", 2, "usage: pxc map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // Written afresh for each case, so damage done by one command cannot carry over to the
        // next. The line "kept" is no map row, so even a successful map would show as a change.
        dir.write("out.csv", "point,x,y\nkept\n");
        const auto r = dir.pxc(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(dir.read("out.csv"), "point,x,y\nkept\n");
    }
    // Help that was asked for goes to standard output with status 0, unlike the usage errors
    // above, which go to standard error with status 2.
    const auto help = dir.pxc("map --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: pxc map EXPERIMENT|MATRIX|GRAPH [-o CSV]"), std::string::npos);
}

}  // namespace
