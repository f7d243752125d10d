#pragma once
// Test support for runs on files: matrix and experiment files
// holding the 16 input lines, and reading back the records a run appended.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ClusteringParams.h"
#include "support/scratch_dir.h"

namespace ref {

using Matrix = std::vector<std::vector<double>>;

enum class Method { Superparamagnetic, Sequential };

// The tests' one scratch folder and file writer.
using pxc::testing::ScratchDir;
using pxc::testing::writeFile;

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// Points scattered uniformly within +-spread around each centre, perGroup per centre,
// group after group; the same seed gives the same points on every platform.
struct GroupLayout {
    std::vector<Point> centres;
    int perGroup = 10;
    double spread = 0.5;
};
std::vector<Point> scatterPoints(std::uint32_t seed, const GroupLayout& layout);

// Euclidean distances of the points.
Matrix distanceMatrix(const std::vector<Point>& points);

// Twelve groups of eight points in a row: the sequential tree peels one group off per
// level and reaches node numbers of nine digits, which are never split.
Matrix chainOfGroups();

// How a matrix is laid out as text; the default is one row per line, values separated
// by single blanks in default stream notation, every line ended by "\n".
struct TextShape {
    std::string separator = " ";
    std::string lineEnd = "\n";
    bool finalLineEnd = true;
};
std::string matrixText(const Matrix& rows, const TextShape& shape = {});

void writeMatrix(const std::string& path, const Matrix& rows);

// The 16 input lines of a freshly saved experiment, ending in the results header.
void writeExperimentHeader(const std::string& path, const pxc::ClusteringParams& params,
                           const std::string& matrixPath, Method method);

std::vector<std::string> readLines(const std::string& path);

// The lines after the 16 input lines.
std::vector<std::string> readRecords(const std::string& path);

}  // namespace ref
