#include <iostream>

#include "cli/OutputRefusal.h"
#include "cli/commands.h"
#include "engine/EscapedText.h"
#include "engine/clustering.h"
#include "files/PointsDistances.h"

namespace pxc::cli {

namespace {

const char* const kDistancesUsage =
    "usage: pxc distances POINTS [-o MATRIX] [--columns LIST] [--metric NAME] [--standardize]\n"
    "                     [--force]\n"
    "\n"
    "Turns a table of feature vectors into a distance matrix file for Save and pxc run.\n"
    "POINTS holds one item per line, the same number of decimal numbers on every\n"
    "line, separated by commas, semicolons, tabs or blanks; a first line of column\n"
    "names (no field a number, none empty), empty lines and lines starting with \"#\"\n"
    "are allowed. At most 5000 items.\n"
    "\n"
    "  -o MATRIX        the matrix file (default: POINTS without its extension\n"
    "                   + \"_distances.txt\")\n"
    "  --columns LIST   read only these columns, in this order: 1-based numbers, ranges\n"
    "                   and names of the line of column names, separated by commas\n"
    "                   (e.g. 1-3,5,petal_width); default: every column\n"
    "  --metric NAME    euclidean (default), manhattan, chebyshev, cosine or correlation\n"
    "  --standardize    scale every column to mean 0 and standard deviation 1 first\n"
    "  --force          replace an existing file (never the points file)\n"
    "Exit status: 0 written, 1 failed (nothing written), 2 usage error.\n";

struct DistancesArgs {
    std::string points;
    std::string matrix;
    PointsDistancesRequest request;
    PointsReading reading;
    bool force = false;
};

// The columns 1..fields but `left`, as --columns takes them: "1-4", "2-5", "1-2,4-5".
std::string columnsBut(long left, long fields) {
    const auto range = [](long first, long last) {
        return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
    };
    if (left == 1) return range(2, fields);
    if (left == fields) return range(1, fields - 1);
    return range(1, left - 1) + "," + range(left + 1, fields);
}

// False with `problem` on a usage error.
bool parseArgs(const Args& args, DistancesArgs& parsed, std::string& problem) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "-o" || a == "--metric" || a == "--columns") {
            if (!hasValue) {
                problem = a + " needs a value";
                return false;
            }
            const std::string& value = args[++i];
            std::string why;
            if (a == "-o") {
                parsed.matrix = value;
            } else if (a == "--columns") {
                if (!parseColumnChoice(value, parsed.reading.columns, why)) {
                    problem = "--columns " + quotedExcerpt(value) + ": " + why;
                    return false;
                }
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
    parsed.reading.maxItems = maxindex;
    if (!readPointsFile(parsed.points, parsed.reading, points, refused)) {
        std::string message = refused.text(parsed.points);
        // A column of words (a class name beside the measurements) is left out by
        // naming the columns to read.
        if (refused.textField && parsed.reading.columns.all() && refused.lineFields > 1)
            message += "; to leave that column out, name the columns to read with --columns (here --columns " +
                       columnsBut(refused.field, refused.lineFields) + ")";
        std::cerr << "pxc distances: " << escapeControlBytes(message) << "\n";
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
