/*
 * Takes a table of features to its distances, either into a matrix file or into an array of the
 * caller. Both ways standardise first if asked, then build the rows for the metric and stop at an
 * item without a defined distance before any output begins. A distance too large for a double
 * shows only while rows are computed, so that check goes along with the output. Errors name the
 * line of the points file in one case and the row counted from 0 in the other.
 */
#include "files/PointsDistances.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <thread>

#include "engine/StartTask.h"

namespace pxc {

std::string undefinedDistanceText(const PointsDistancesRequest& request) {
    return std::string(request.metric == DistanceMetric::Cosine ? "all features are 0" : "all features are equal") +
           (request.standardize ? " after standardising" : "") + ", so the " + distanceMetricName(request.metric) +
           " distance of this item is undefined";
}

std::string overflowText(const std::string& other) {
    return "the distance to the item on " + other + " is too large for a double (features too large for this metric)";
}

namespace {

// The item in the words of an array: "row 3" (from 0).
std::string arrayRow(int item) { return "row " + std::to_string(item); }

}  // namespace

PointsDistancesResult writePointsDistances(const std::string& pointsPath, PointsTable points,
                                           const std::string& matrixPath, const PointsDistancesRequest& request) {
    PointsDistancesResult result;
    // `points` is a copy, so the caller's table keeps its values. This has to come before the rows
    // are built and tested, because standardising can itself make all features of an item 0.
    if (request.standardize) standardizeColumns(points.table);
    const DistanceRows rows(points.table, request.metric);
    if (rows.undefinedItem() >= 0) {
        PointsError undefined;
        // Items are counted without comments and blank lines; itemLines leads back to the line the
        // user sees in the file.
        undefined.line = points.itemLines[rows.undefinedItem()];
        undefined.message = undefinedDistanceText(request);
        result.error = undefined.text(pointsPath);
        return result;
    }
    const DistanceWriteResult written = writeDistanceMatrix(matrixPath, rows, request.write);
    // An item number here means a distance that overflowed; other failures leave it negative and
    // bring their own text in written.error.
    if (written.item >= 0) {
        PointsError overflow;
        overflow.line = points.itemLines[written.item];
        overflow.message = overflowText("line " + std::to_string(points.itemLines[written.otherItem]));
        result.error = overflow.text(pointsPath);
        return result;
    }
    result.ok = written.ok;
    result.error = written.error;
    result.zeroPairs = written.zeroPairs;
    return result;
}

bool pointsDistanceMatrix(FeatureTable table, const PointsDistancesRequest& request, double* out,
                          std::string& error) {
    if (request.standardize) standardizeColumns(table);
    const DistanceRows rows(table, request.metric);
    if (rows.undefinedItem() >= 0) {
        error = arrayRow(rows.undefinedItem()) + ": " + undefinedDistanceText(request);
        return false;
    }
    const int n = rows.items();
    // hardware_concurrency() may return 0 when the number of cores is unknown, hence at least one
    // thread.
    const int threads = request.write.threads > 0
                            ? request.write.threads
                            : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    // Rows dealt out in turn, so every thread gets long and short rows alike; each
    // thread reports the first pair it met that is not finite.
    std::vector<std::future<std::pair<int, int>>> tasks;
    for (int t = 0; t < threads; ++t)
        tasks.push_back(startTask([&rows, out, n, t, threads] {
            std::vector<double> row;
            // With 4 threads and 10 rows, task 1 computes rows 1, 5 and 9. No two tasks share a
            // row of `out`, so they write without a lock.
            for (int i = t; i < n; i += threads) {
                rows.row(i, row);
                for (int j = 0; j < n; ++j)
                    if (!std::isfinite(row[j])) return std::make_pair(i, j);
                // The row is copied only after all its values proved finite. The cast comes before
                // the product because 50000 * 50000 no longer fits an int.
                std::copy(row.begin(), row.end(), out + static_cast<std::size_t>(i) * n);
            }
            return std::make_pair(-1, -1);
        }));
    std::pair<int, int> overflow(-1, -1);
    for (auto& task : tasks) {
        const std::pair<int, int> found = task.get();
        // Each task goes up through its rows and stops at its first bad pair, so the smallest of
        // these pairs is the first in the whole matrix, and the message does not depend on the
        // number of threads.
        if (found.first >= 0 && (overflow.first < 0 || found < overflow)) overflow = found;
    }
    if (overflow.first >= 0) {
        error = arrayRow(overflow.first) + ": " + overflowText(arrayRow(overflow.second));
        return false;
    }
    return true;
}

}  // namespace pxc
