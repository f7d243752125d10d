/*
 * Builds a distance matrix as text in three steps: group sizes and ranges are chosen, points are
 * drawn from them, and rows are appended one at a time. Each row works its distances out again
 * from the points, so the matrix is never held as a whole. Drawing advances the process generator,
 * so earlier draws change the points that come out.
 */
#include "engine/GenerateMatrix.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/TextFormat.h"
#include "engine/random.h"

namespace pxc {

std::string defaultTestMatrixPath() {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) folder = "/tmp";
    return (folder / "Kelvo" / "distmatrix_5000.txt").string();
}

std::vector<PointGroup> testMatrixGroups(int points) {
    const int first = points / 5;
    const int second = 2 * points / 5;
    // The last group takes what integer division leaves over, so the counts add up to `points`: 7
    // gives 1, 2 and 4.
    return {{first, 5, 96}, {second, 200, 201}, {points - first - second, 300, 201}};
}

std::vector<PlanePoint> drawGroupedPoints(const std::vector<PointGroup>& groups) {
    PortableRandom& random = processRandom();
    std::vector<PlanePoint> points;
    for (const PointGroup& group : groups) {
        for (int i = 0; i < group.count; ++i) {
            PlanePoint p;
            // The product is an integer; the division is done in floating point.
            p.x = group.low + (group.span * random.next()) / 32768.0;
            p.y = group.low + (group.span * random.next()) / 32768.0;
            points.push_back(p);
        }
    }
    return points;
}

void appendDistanceRow(std::string& text, const std::vector<PlanePoint>& points, std::size_t row,
                       bool rowNumbers) {
    for (std::size_t i2 = 0; i2 < points.size(); ++i2) {
        const double dx = points[row].x - points[i2].x;
        const double dy = points[row].y - points[i2].y;
        // With row numbers the blank follows each distance instead, which also parts the last one
        // from the number.
        if (i2 > 0 && !rowNumbers) text += ' ';
        appendDouble(text, std::sqrt(dx * dx + dy * dy));
        if (rowNumbers) text += ' ';
    }
    if (rowNumbers) appendInteger(text, static_cast<long long>(row) + 1);
    text += '\n';
}

}  // namespace pxc
