/*
 * Fills one order from the command line, has the matrix written from it and reports the outcome.
 * The options write into the order while the words are being read, and the points path and the
 * item limit are added afterwards. A refused table may get a hint on which columns to read
 * instead.
 */
#include <iostream>

#include "actions/PointsMatrix.h"
#include "cli/CommandLine.h"
#include "cli/CommandOutput.h"
#include "cli/TableOptions.h"
#include "cli/commands.h"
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

}  // namespace

int cmdDistances(const Args& args) {
    PointsMatrixOrder order;
    // Both callbacks hold `order` by reference and fill it during readCommandLine. The text they
    // return is a usage problem, so a bad column list or metric ends with status 2 before the
    // points file is read.
    const auto columns = [&](const std::string& value) { return columnsProblem(value, order.reading); };
    const auto metric = [&](const std::string& value) { return metricProblem(value, order.request); };
    CommandRules rules("distances", kDistancesUsage, "expected a points file");
    // Given twice, -o keeps the last value, as it is not marked once. Without it matrixPath keeps
    // its initial value, which leaves the choice of name to writePointsMatrix.
    rules.options = {valueOption({"-o"}, order.matrixPath),
                     {{"--metric"}, true, false, metric},
                     {{"--columns"}, true, false, columns},
                     flagOption({"--standardize"}, order.request.standardize),
                     flagOption({"--force"}, order.force)};
    // A mistyped option such as "--colums" is refused as unknown rather than taken for the points
    // file.
    rules.dashWords = DashWords::LoneDash;
    // Being set, it makes a second points file fail at once under its own message.
    rules.extraWord = "expected one points file";
    const CommandLine line = readCommandLine(args, rules);
    if (line.exitStatus) return *line.exitStatus;
    // The default minimum of one word guarantees words[0] once no exit status is set.
    order.pointsPath = line.words[0];
    order.reading.maxItems = maxindex;
    const PointsMatrixOutcome outcome = writePointsMatrix(order);
    if (!outcome.ok) {
        std::string message = outcome.error;
        // A column of words (a class name beside the measurements) is left out by
        // naming the columns to read.
        if (outcome.tableRefused) message += leaveOutColumnHint(outcome.refused, order.reading);
        printProblem("distances", message);
        return 1;
    }
    printLine("Distance matrix: " + outcome.matrixPath + " (" + std::to_string(outcome.items) + " points, " +
              std::to_string(outcome.features) + (outcome.features == 1 ? " feature" : " features") + ", " +
              distanceMetricName(order.request.metric) + ")");
    const std::string warning = zeroDistanceWarning(outcome.zeroPairs);
    // The matrix has been written by now, so the warning does not change the exit status.
    if (!warning.empty()) printProblem("distances", "warning: " + warning);
    return 0;
}

}  // namespace pxc::cli
