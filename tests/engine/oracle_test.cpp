// The product engine against the reference engine: on a table of small matrices and
// parameter sets both must append byte-identical records to the experiment file.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/clustering.h"
#include "engine/sequential_cl.h"
#include "support/file_bytes.h"
#include "reference/experiment_fixture.h"
#include "reference/reference_engine.h"

namespace {

using ref::Matrix;
using ref::Method;

// ---- matrices -------------------------------------------------------------------

Matrix groups2d() {
    return ref::distanceMatrix(ref::scatterPoints(11, {{{0, 0}, {6, 0}, {3, 5}}, 12, 1.5}));
}

// Groups within groups: pairs of close groups, two pairs in a row, two rows; with
// knear 8 the sequential tree splits over three levels.
Matrix nestedGroups() {
    return ref::distanceMatrix(ref::scatterPoints(
        2, {{{0, 0}, {1.9, 0}, {5, 0}, {6.9, 0}, {0, 5}, {1.9, 5}, {5, 5}, {6.9, 5}}, 12, 0.8}));
}

// The 2-D groups with every distance scaled: tiny values in exponent notation, or
// values around one million, the largest admissible neighbour distance.
Matrix scaled(double factor) {
    Matrix rows = groups2d();
    for (auto& row : rows)
        for (double& d : row) d *= factor;
    return rows;
}
Matrix exponentNotation() { return scaled(1e-5); }
Matrix aroundOneMillion() { return scaled(1e6); }

// Twelve points: small enough for tens of thousands of samples per temperature.
Matrix twelvePoints() {
    return ref::distanceMatrix(ref::scatterPoints(8, {{{0, 0}, {3, 0}}, 6, 1.0}));
}

// One tight group inside a loose cloud, next to a second group: a ferromagnetic phase
// at the lowest temperatures before the groups separate.
Matrix cloudAndGroups() {
    std::vector<ref::Point> points = ref::scatterPoints(17, {{{0, 0}, {3, 0}}, 20, 1.6});
    const std::vector<ref::Point> core = ref::scatterPoints(19, {{{0, 0}}, 15, 0.3});
    points.insert(points.end(), core.begin(), core.end());
    return ref::distanceMatrix(points);
}

// Integer distances: many rows with several equal smallest entries.
Matrix integerTies() {
    Matrix rows = ref::distanceMatrix(ref::scatterPoints(23, {{{0, 0}, {8, 8}}, 15, 3.0}));
    for (auto& row : rows)
        for (double& d : row) d = std::round(d);
    return rows;
}

// Every third point duplicates its predecessor: distance 0 between different points.
Matrix duplicatePoints() {
    std::vector<ref::Point> points = ref::scatterPoints(31, {{{0, 0}, {5, 1}}, 14, 1.2});
    for (size_t i = 2; i < points.size(); i += 3) points[i] = points[i - 1];
    return ref::distanceMatrix(points);
}

// Each entry scaled by its own factor in 0.8 ... 1.2: the rows disagree on a pair.
Matrix nonSymmetric() {
    Matrix rows = ref::distanceMatrix(ref::scatterPoints(47, {{{0, 0}, {4, 3}}, 14, 1.5}));
    std::mt19937 engine(7);
    for (auto& row : rows)
        for (double& d : row) d *= 0.8 + 0.4 * (engine() / 4294967296.0);
    return rows;
}

// Rows with fewer non-zero entries than knear: the surplus picks join point 0.
Matrix sparseRows() {
    Matrix rows = ref::distanceMatrix(ref::scatterPoints(3, {{{0, 0}, {4, 0}}, 7, 1.0}));
    for (int i : {0, 3, 9}) {
        for (size_t j = 0; j < rows[i].size(); ++j)
            if (j != static_cast<size_t>(i + 1) % rows.size()) rows[i][j] = 0;
    }
    rows[5][2] = 2000000;  // above the largest admissible neighbour distance
    rows[6][1] = 1000000;  // exactly the largest admissible one
    return rows;
}

// A larger layout of three groups of different density.
Matrix threeGroups120() {
    return ref::distanceMatrix(ref::scatterPoints(99, {{{0, 0}, {10, 0}, {5, 9}}, 40, 2.5}));
}

// ---- parameter sets -------------------------------------------------------------

using Edit = std::function<void(pxc::ClusteringParams&)>;

pxc::ClusteringParams with(const Edit& edit) {
    pxc::ClusteringParams params;
    edit(params);
    return params;
}

// The matrix file's text.
using MatrixFile = std::function<std::string()>;

MatrixFile plain(Matrix (*matrix)()) {
    return [matrix] { return ref::matrixText(matrix()); };
}

MatrixFile shaped(Matrix (*matrix)(), const ref::TextShape& shape) {
    return [matrix, shape] { return ref::matrixText(matrix(), shape); };
}

// An empty line in the middle: it counts as a row, the numbers flow on across it,
// and the entries missing at the end read as 0.
std::string emptyLineInside() {
    std::string text = ref::matrixText(groups2d());
    const size_t thirdLine = text.find('\n', text.find('\n') + 1) + 1;
    const size_t fourthLine = text.find('\n', thirdLine) + 1;
    return text.substr(0, thirdLine) + "\n" + text.substr(fourthLine);
}

struct OracleCase {
    const char* name;
    MatrixFile matrixFile;
    pxc::ClusteringParams params;
    bool superparamagnetic = true;  // false: parameters of the sequential run only
};

std::vector<OracleCase> oracleCases() {
    // A coarser ladder and fewer samples where the case does not need the defaults.
    const auto coarse = [](pxc::ClusteringParams& p) {
        p.MCS = 40;
        p.Tmax = 0.3;
        p.NTsteps = 20;
    };
    // The settings under which the nested groups give a tree of several levels.
    const auto tree = [&](pxc::ClusteringParams& p) {
        coarse(p);
        p.knear = 8;
        p.mins = 5;
        p.stabmin = 3;
        p.schwelle = 0.5;
    };
    // clang-format off
    return {
        {"defaults, 2-D groups", plain(groups2d), pxc::ClusteringParams{}},
        {"defaults, nested groups", plain(nestedGroups), pxc::ClusteringParams{}},
        {"mins 4", plain(groups2d), with([&](auto& p) { coarse(p); p.mins = 4; })},
        {"mins 2, stabmin 2", plain(nestedGroups),
         with([&](auto& p) { tree(p); p.mins = 2; p.stabmin = 2; })},
        {"schwelle 1", plain(groups2d), with([&](auto& p) { p.schwelle = 1; p.MCS = 30; })},
        {"MCS 1", plain(groups2d), with([&](auto& p) { p.MCS = 1; p.schwelle = 0.5; })},
        {"MCS above 32767", plain(twelvePoints),
         with([&](auto& p) { p.MCS = 33000; p.Tmax = 1; p.NTsteps = 4; p.mins = 4; })},
        {"schwelle 0", plain(groups2d), with([&](auto& p) { coarse(p); p.schwelle = 0; })},
        {"Q 2", plain(nestedGroups), with([&](auto& p) { tree(p); p.Q = 2; p.Tmax = 1; })},
        {"Tmin above the ceiling", plain(groups2d),
         with([&](auto& p) { p.Tmin = 6; p.Tmax = 7; })},
        {"Tmin just above the ceiling: no steps", plain(groups2d),
         with([&](auto& p) { p.Tmin = 5.02; p.Tmax = 6.02; p.NTsteps = 1; p.stabmin = 1; })},
        {"toleranz 0", plain(nestedGroups), with([&](auto& p) { tree(p); p.toleranz = 0; }),
         false},
        {"toleranz 5, deep tree", plain(nestedGroups), with([&](auto& p) { tree(p); })},
        {"toleranz 10", plain(nestedGroups), with([&](auto& p) { tree(p); p.toleranz = 10; }),
         false},
        {"stabmin 1", plain(groups2d),
         with([&](auto& p) { coarse(p); p.stabmin = 1; p.mins = 5; }), false},
        {"Tmax below Tmin: step deltaTmin", plain(nestedGroups),
         with([&](auto& p) { tree(p); p.Tmin = 0.02; p.Tmax = 0.01; p.deltaTmin = 0.02; }),
         false},
        {"nine levels: nine-digit nodes are leaves", plain(ref::chainOfGroups),
         with([&](auto& p) { tree(p); p.mins = 3; p.stabmin = 2; })},
        {"odd leaves whose ladder stopped at T = 0", plain(ref::chainOfGroups),
         with([&](auto& p) { tree(p); p.mins = 3; p.stabmin = 2; p.schwelle = 0.7; }), false},
        {"ferromagnetic phase first", plain(cloudAndGroups),
         with([&](auto& p) { tree(p); p.Tmax = 0.6; })},
        {"integer ties", plain(integerTies), with([&](auto& p) { coarse(p); p.mins = 6; })},
        {"duplicate points", plain(duplicatePoints),
         with([&](auto& p) { coarse(p); p.mins = 6; })},
        {"non-symmetric rows", plain(nonSymmetric), with([&](auto& p) { coarse(p); p.mins = 6; })},
        {"knear above the non-zero entries", plain(sparseRows),
         with([&](auto& p) { coarse(p); p.knear = 6; p.mins = 3; p.stabmin = 2; })},
        {"distances in exponent notation", plain(exponentNotation),
         with([&](auto& p) { coarse(p); p.mins = 6; })},
        {"distances around one million", plain(aroundOneMillion),
         with([&](auto& p) { coarse(p); p.mins = 6; })},
        {"no line end after the last row", shaped(groups2d, {" ", "\n", false}),
         with([&](auto& p) { coarse(p); p.mins = 6; })},
        {"CR LF line ends and tabs", shaped(groups2d, {"\t", "\r\n", true}),
         with([&](auto& p) { coarse(p); p.mins = 6; })},
        {"an empty line inside the matrix", emptyLineInside,
         with([&](auto& p) { coarse(p); p.mins = 6; })},
        {"120 points, few samples", plain(threeGroups120),
         with([&](auto& p) { p.MCS = 20; p.NTsteps = 25; p.mins = 10; p.stabmin = 3; })},
    };
    // clang-format on
}

// ---- comparison -----------------------------------------------------------------

// Empty when equal, otherwise the first differing line of both files.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    if (expected == actual) return "";
    std::istringstream a(expected), b(actual);
    std::string lineA, lineB;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return "files differ only in their final line end";
        if (!moreA || !moreB || lineA != lineB) {
            std::ostringstream out;
            out << "first difference at line " << line << " (lines counted from 1)\n"
                << "  reference: " << (moreA ? "\"" + lineA + "\"" : "<end of file>") << "\n"
                << "  product:   " << (moreB ? "\"" + lineB + "\"" : "<end of file>");
            return out.str();
        }
    }
}

void compareRuns(const OracleCase& c, Method method) {
    ref::ScratchDir dir;
    const std::string matrix = dir.file("matrix.txt");
    const std::string expected = dir.file("reference.txt");
    const std::string actual = dir.file("product.txt");
    ref::writeFile(matrix, c.matrixFile());
    ref::writeExperimentHeader(expected, c.params, matrix, method);
    ref::writeExperimentHeader(actual, c.params, matrix, method);

    pxc::NullProgressSink sink;
    pxc::RunStatus status;
    if (method == Method::Superparamagnetic) {
        ref::ClusteringAlgorithm(c.params, matrix, expected);
        status = pxc::ClusteringAlgorithm(c.params, matrix, actual, sink);
    } else {
        ref::SequentalClusteringAlgorithm(c.params, matrix, expected);
        status = pxc::SequentalClusteringAlgorithm(c.params, matrix, actual, sink);
    }
    EXPECT_EQ(status, pxc::RunStatus::Completed);
    const std::string reference = pxc::testing::readFile(expected);
    EXPECT_GT(ref::readRecords(expected).size(), 0u) << "the reference wrote no records";
    const std::string difference = firstDifference(reference, pxc::testing::readFile(actual));
    EXPECT_TRUE(difference.empty()) << difference;
}

struct OracleRun {
    OracleCase oracleCase;
    Method method;
};

std::vector<OracleRun> oracleRuns() {
    std::vector<OracleRun> runs;
    for (const OracleCase& c : oracleCases()) {
        if (c.superparamagnetic) runs.push_back({c, Method::Superparamagnetic});
        runs.push_back({c, Method::Sequential});
    }
    return runs;
}

// gtest prints a failing run by its name instead of its bytes.
void PrintTo(const OracleRun& run, std::ostream* out) { *out << run.oracleCase.name; }

class Oracle : public ::testing::TestWithParam<OracleRun> {};

TEST_P(Oracle, RecordsMatch) { compareRuns(GetParam().oracleCase, GetParam().method); }

std::string runName(const ::testing::TestParamInfo<OracleRun>& info) {
    std::string name = info.param.method == Method::Superparamagnetic ? "Spmc_" : "Seq_";
    for (const char* p = info.param.oracleCase.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, Oracle, ::testing::ValuesIn(oracleRuns()), runName);

}  // namespace
