/*
 * Builds repeatable clustering input and reads results back as lines. Points scattered around
 * centres become a distance matrix, which is written as text, and a header with the parameters
 * names that matrix file. The header must be in the experiment file before a run appends to it,
 * because readRecords takes whatever follows the first 16 lines as records.
 */
#include "reference/experiment_fixture.h"

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "support/saved_experiment.h"

namespace ref {

std::vector<Point> scatterPoints(std::uint32_t seed, const GroupLayout& layout) {
    // A draw divided by 2^32 lies in [0, 1), so an offset lies in [-spread, spread); a draw of
    // 2^31 gives 0.
    std::mt19937 engine(seed);
    // From the raw 32-bit draws, so the points do not depend on the library's
    // distribution classes.
    auto offset = [&]() { return layout.spread * (2.0 * engine() / 4294967296.0 - 1.0); };
    std::vector<Point> points;
    for (const Point& centre : layout.centres)
        for (int k = 0; k < layout.perGroup; ++k) {
            // Each point takes two draws, x before y. Another order would give other points for
            // the same seed.
            const double x = centre.x + offset();
            const double y = centre.y + offset();
            points.push_back({x, y});
        }
    return points;
}

Matrix distanceMatrix(const std::vector<Point>& points) {
    Matrix rows(points.size(), std::vector<double>(points.size(), 0.0));
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = 0; j < points.size(); ++j)
            rows[i][j] = std::hypot(points[i].x - points[j].x, points[i].y - points[j].y);
    return rows;
}

Matrix chainOfGroups() {
    std::vector<Point> centres;
    // Centres are 3 apart and offsets stay within 0.6, so groups are at least 1.8 apart while
    // points of one group are at most about 1.7 apart.
    for (int g = 0; g < 12; ++g) centres.push_back({3.0 * g, 0});
    return distanceMatrix(scatterPoints(4, {centres, 8, 0.6}));
}

std::string matrixText(const Matrix& rows, const TextShape& shape) {
    std::ostringstream out;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Default stream notation keeps six significant digits, so 1.23456789 is written as
        // 1.23457.
        for (size_t j = 0; j < rows[i].size(); ++j) out << (j ? shape.separator : "") << rows[i][j];
        if (i + 1 < rows.size() || shape.finalLineEnd) out << shape.lineEnd;
    }
    return out.str();
}

void writeMatrix(const std::string& path, const Matrix& rows) { writeFile(path, matrixText(rows)); }

void writeExperimentHeader(const std::string& path, const pxc::ClusteringParams& params,
                           const std::string& matrixPath, Method method) {
    // Each parameter as a stream writes it.
    const auto text = [](auto value) {
        std::ostringstream out;
        out << value;
        return out.str();
    };
    pxc::testing::SavedExperiment saved;
    saved.knear = text(params.knear);
    saved.mins = text(params.mins);
    saved.stabmin = text(params.stabmin);
    saved.Q = text(params.Q);
    saved.MCS = text(params.MCS);
    saved.schwelle = text(params.schwelle);
    saved.Tmin = text(params.Tmin);
    saved.Tmax = text(params.Tmax);
    saved.NTsteps = text(params.NTsteps);
    saved.deltaTmin = text(params.deltaTmin);
    saved.toleranz = text(params.toleranz);
    saved.matrix = matrixPath;
    if (method == Method::Sequential) saved.sequential();
    writeFile(path, saved.text());
}

std::vector<std::string> readLines(const std::string& path) {
    // A file that cannot be opened gives no lines, the same as an empty one.
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> readRecords(const std::string& path) {
    std::vector<std::string> lines = readLines(path);
    const size_t header = 16;
    // Without this check, a shorter file would put the start of the range past its end.
    if (lines.size() <= header) return {};
    return std::vector<std::string>(lines.begin() + header, lines.end());
}

}  // namespace ref
