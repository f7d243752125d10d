#include <iostream>

#include "cli/OutputRefusal.h"
#include "cli/commands.h"
#include "engine/EscapedText.h"
#include "engine/clustering.h"
#include "files/PointsDistances.h"

namespace pxc::cli {

namespace {

const char* const kDistancesUsage =
    "usage: pxc distances POINTS [-o MATRIX] [--metric NAME] [--standardize] [--force]\n"
    "\n"
    "Turns a table of feature vectors into a distance matrix file for Save and pxc run.\n"
    "POINTS holds one item per line, the same number of decimal numbers on every\n"
    "line, separated by commas, semicolons, tabs or blanks; a first line of column\n"
    "names (no field a number, none empty), empty lines and lines starting with \"#\"\n"
    "are allowed. At most 5000 items.\n"
    "\n"
    "  -o MATRIX        the matrix file (default: POINTS without its extension\n"
    "                   + \"_distances.txt\")\n"
    "  --metric NAME    euclidean (default), manhattan, chebyshev, cosine or correlation\n"
    "  --standardize    scale every column to mean 0 and standard deviation 1 first\n"
    "  --force          replace an existing file (never the points file)\n"
    "Exit status: 0 written, 1 failed (nothing written), 2 usage error.\n";

struct DistancesArgs {
    std::string points;
    std::string matrix;
    PointsDistancesRequest request;
    bool force = false;
};

// False with `problem` on a usage error.
bool parseArgs(const Args& args, DistancesArgs& parsed, std::string& problem) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "-o" || a == "--metric") {
            if (!hasValue) {
                problem = a + " needs a value";
                return false;
            }
            const std::string& value = args[++i];
            if (a == "-o") {
                parsed.matrix = value;
            } else if (!distanceMetricFromName(value, parsed.request.metric)) {
                problem = "unknown metric '" + value + "' (" + distanceMetricNames() + ")";
                return false;
            }
        } else if (a == "--standardize") {
            parsed.request.standardize = true;
        } else if (a == "--force") {
            parsed.force = true;
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            problem = "unknown option '" + a + "'";
            return false;
        } else if (parsed.points.empty()) {
            parsed.points = a;
        } else {
            problem = "expected one points file";
            return false;
        }
    }
    if (parsed.points.empty()) {
        problem = "expected a points file";
        return false;
    }
    if (parsed.matrix.empty()) parsed.matrix = defaultDistancesPath(parsed.points);
    return true;
}

}  // namespace

int cmdDistances(const Args& args) {
    if (wantsHelp(args)) {
        std::cout << kDistancesUsage;
        return 0;
    }
    DistancesArgs parsed;
    std::string problem;
    if (!parseArgs(args, parsed, problem)) {
        std::cerr << "pxc distances: " << escapeControlBytes(problem) << "\n\n" << kDistancesUsage;
        return 2;
    }
    if (refuseOutput("distances", {parsed.matrix, OutputKind::Matrix, parsed.force, {{parsed.points, "the points file"}}}))
        return 1;
    PointsTable points;
    PointsError refused;
    if (!readPointsFile(parsed.points, maxindex, points, refused)) {
        std::cerr << "pxc distances: " << escapeControlBytes(refused.text(parsed.points)) << "\n";
        return 1;
    }
    const int items = points.table.items;
    const int features = points.table.features;
    std::string error;
    if (!writePointsDistances(parsed.points, std::move(points), parsed.matrix, parsed.request, error)) {
        std::cerr << "pxc distances: " << escapeControlBytes(error) << "\n";
        return 1;
    }
    std::cout << "Distance matrix: " << escapeControlBytes(parsed.matrix) << " (" << items << " points, " << features
              << (features == 1 ? " feature" : " features") << ", "
              << distanceMetricName(parsed.request.metric) << ")\n";
    return 0;
}

}  // namespace pxc::cli
