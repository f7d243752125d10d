#include "engine/GenerateMatrix.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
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

bool writeDistanceMatrix(const std::string& path, const std::vector<PlanePoint>& points,
                         bool rowNumbers, std::string& error) {
    const std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "Cannot write the matrix file " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string line;
    bool ok = true;
    const std::size_t n = points.size();
    for (std::size_t i1 = 0; i1 < n && ok; ++i1) {
        line.clear();
        for (std::size_t i2 = 0; i2 < n; ++i2) {
            const double dx = points[i1].x - points[i2].x;
            const double dy = points[i1].y - points[i2].y;
            if (i2 > 0 && !rowNumbers) line += ' ';
            appendDouble(line, std::sqrt(dx * dx + dy * dy));
            if (rowNumbers) line += ' ';
        }
        if (rowNumbers) appendInteger(line, static_cast<long long>(i1) + 1);
        line += '\n';
        ok = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    }
    if (std::fclose(file) != 0) ok = false;
    if (!ok) {
        error = "Writing the matrix file " + path + " failed: " + std::strerror(errno);
        std::remove(path.c_str());
        return false;
    }
    return true;
}

bool GenerateDistMatrix(const std::string& path, std::string& error) {
    return writeDistanceMatrix(path, drawGroupedPoints(testMatrixGroups(5000)), true, error);
}

}  // namespace pxc
