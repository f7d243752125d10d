#pragma once
// The 5000-point test matrix: three square groups of random points in the plane and
// the full matrix of their Euclidean distances, each row followed by its row number.
// The points and the text of the rows; files/TestMatrixFile writes them to a file.
#include <string>
#include <vector>

namespace pxc {

// The platform's temporary folder + "Kelvo/distmatrix_5000.txt".
std::string defaultTestMatrixPath();

struct PlanePoint {
    double x = 0.0;
    double y = 0.0;
};

// A square group of points: both coordinates low + (span * r) / 32768.0.
struct PointGroup {
    int count = 0;
    int low = 0;
    int span = 0;
};

// The three groups of the test matrix for `points` points: 1/5 in [5, 101), 2/5 in
// [200, 401), the rest in [300, 501). For 5000 points: 1000, 2000, 2000.
std::vector<PointGroup> testMatrixGroups(int points);

// Draws the groups' points from the process generator (not reseeded), group by group,
// point by point, x before y.
std::vector<PlanePoint> drawGroupedPoints(const std::vector<PointGroup>& groups);

// Appends row `row` of the full matrix of Euclidean distances in "%g", with its line
// end. With `rowNumbers` (the test matrix) each distance is followed by a blank and
// the line ends with its 1-based row number; without, the distances are separated by
// single blanks, as the matrix check expects of a run's matrix.
void appendDistanceRow(std::string& text, const std::vector<PlanePoint>& points, std::size_t row,
                       bool rowNumbers);

}  // namespace pxc
