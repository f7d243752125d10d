#include <iostream>

#include "actions/PointsMatrix.h"
#include "cli/CommandLine.h"
#include "cli/CommandOutput.h"
#include "cli/commands.h"
#include "engine/EscapedText.h"
#include "engine/clustering.h"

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


// The columns 1..fields but `left`, as --columns takes them: "1-4", "2-5", "1-2,4-5".
std::string columnsBut(long left, long fields) {
    const auto range = [](long first, long last) {
        return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
    };
    if (left == 1) return range(2, fields);
    if (left == fields) return range(1, fields - 1);
    return range(1, left - 1) + "," + range(left + 1, fields);
}

}  // namespace

int cmdDistances(const Args& args) {
    PointsMatrixOrder order;
    const auto columns = [&](const std::string& value) {
        std::string why;
        if (parseColumnChoice(value, order.reading.columns, why)) return std::string();
        return "--columns " + quotedExcerpt(value) + ": " + why;
    };
    const auto metric = [&](const std::string& value) {
        if (distanceMetricFromName(value, order.request.metric)) return std::string();
        return "unknown metric '" + value + "' (" + distanceMetricNames() + ")";
    };
    CommandRules rules("distances", kDistancesUsage, "expected a points file");
    rules.options = {valueOption({"-o"}, order.matrixPath),
                     {{"--metric"}, true, false, metric},
                     {{"--columns"}, true, false, columns},
                     flagOption({"--standardize"}, order.request.standardize),
                     flagOption({"--force"}, order.force)};
    rules.dashWords = DashWords::LoneDash;
    rules.extraWord = "expected one points file";
    const CommandLine line = readCommandLine(args, rules);
    if (line.exitStatus) return *line.exitStatus;
    order.pointsPath = line.words[0];
    order.reading.maxItems = maxindex;
    const PointsMatrixOutcome outcome = writePointsMatrix(order);
    if (!outcome.ok) {
        std::string message = outcome.error;
        // A column of words (a class name beside the measurements) is left out by
        // naming the columns to read.
        const PointsError& refused = outcome.refused;
        if (outcome.tableRefused && refused.textField && order.reading.columns.all() && refused.lineFields > 1)
            message += "; to leave that column out, name the columns to read with --columns (here --columns " +
                       columnsBut(refused.field, refused.lineFields) + ")";
        printProblem("distances", message);
        return 1;
    }
    printLine("Distance matrix: " + outcome.matrixPath + " (" + std::to_string(outcome.items) + " points, " +
              std::to_string(outcome.features) + (outcome.features == 1 ? " feature" : " features") + ", " +
              distanceMetricName(order.request.metric) + ")");
    const std::string warning = zeroDistanceWarning(outcome.zeroPairs);
    if (!warning.empty()) printProblem("distances", "warning: " + warning);
    return 0;
}

}  // namespace pxc::cli
