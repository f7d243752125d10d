/*
 * Turns a table of points into a neighbour-graph file. writePointsNeighbours refuses an unusable k
 * or metric before any costly work, then standardises its table if asked, builds the distance
 * rows, searches exactly or approximately and checks the distances found before writeGraph opens
 * the output. A refusal returns early with result.error set and result.ok still false; ok turns
 * true only once the graph file is committed.
 */
#include "files/PointsNeighbours.h"

#include <cmath>

#include "files/PathNames.h"
#include "files/ReplacingFile.h"

namespace pxc {

namespace {

// Writes the header and the lines of `lists` through a file that appears whole or not at all.
bool writeGraph(const std::string& graphPath, const GraphFileHeader& header, const NeighbourLists& lists,
                std::string& error) {
    ReplacingFile file;
    if (!file.open(graphPath, error)) return false;
    // The header goes out with the first batch of graph lines; flushing at 1 MiB keeps the buffer
    // small however many points there are.
    std::string text = graphFileHeaderText(header);
    constexpr std::size_t kBatch = std::size_t(1) << 20;
    for (int p = 0; p < lists.points; ++p) {
        appendGraphLine(text, lists, p);
        if (text.size() >= kBatch) {
            if (!file.write(text, error)) return false;
            text.clear();
        }
    }
    // Writes what the last flush left over. Without the commit, the destructor of file would
    // discard everything written.
    return file.write(text, error) && file.commit(error);
}

}  // namespace

std::string defaultNeighboursPath(const std::string& pointsPath) {
    return pathWithoutExtension(pointsPath) + "_neighbours.txt";
}

PointsNeighboursResult writePointsNeighbours(const std::string& pointsPath, PointsTable points,
                                             const std::string& graphPath, const PointsNeighboursRequest& request) {
    PointsNeighboursResult result;
    const int items = points.table.items;
    if (request.k < 1 || request.k >= items) {
        result.error = pointsPath + ": " + std::to_string(items) + (items == 1 ? " item" : " items") +
                       ": --k " + std::to_string(request.k) + " needs more items than neighbours (k from 1 to " +
                       std::to_string(items - 1) + ")";
        return result;
    }
    const DistanceMetric metric = request.distances.metric;
    if (request.approximate && !approximateSearchServes(metric)) {
        result.error = std::string("--approximate serves euclidean, cosine and correlation, not ") +
                       distanceMetricName(metric);
        return result;
    }
    // Must precede the building of rows, so that distances come from the standardised columns;
    // points was passed by value, so the change stays in this function.
    if (request.distances.standardize) standardizeColumns(points.table);
    const DistanceRows rows(points.table, metric);
    if (rows.undefinedItem() >= 0) {
        PointsError undefined;
        undefined.line = points.itemLines[rows.undefinedItem()];
        undefined.message = undefinedDistanceText(request.distances);
        result.error = undefined.text(pointsPath);
        return result;
    }

    NeighbourSearchSettings search;
    search.k = request.k;
    search.threads = request.threads;
    NeighbourLists lists;
    if (request.approximate) {
        lists = approximateNeighbours(rows, search);
        result.method = "HNSW (approximate)";
        result.recall = measureRecall(rows, lists, request.recallSample);
    } else {
        lists = exactNeighbours(rows, search);
        result.method = exactSearchMethod(rows);
    }
    for (std::size_t e = 0; e < lists.distance.size(); ++e) {
        if (std::isfinite(lists.distance[e])) continue;
        // The distances lie flat, k for each item in turn: with k = 10, entry 37 belongs to item 3
        // (37 / 10) and index[37] is the neighbour at its other end. itemLines turns both into
        // file lines for the message.
        const int item = static_cast<int>(e / static_cast<std::size_t>(lists.k));
        PointsError overflow;
        overflow.line = points.itemLines[item];
        overflow.message = overflowText("line " + std::to_string(points.itemLines[lists.index[e]]));
        result.error = overflow.text(pointsPath);
        return result;
    }

    GraphFileHeader header;
    header.points = items;
    header.k = request.k;
    header.metric = distanceMetricName(metric);
    header.standardized = request.distances.standardize;
    header.columns = request.columns;
    header.search = request.approximate ? "approximate" : "exact";
    header.source = pointsPath;
    result.ok = writeGraph(graphPath, header, lists, result.error);
    return result;
}

}  // namespace pxc
