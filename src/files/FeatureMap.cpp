/*
 * Draws the map of a neighbour graph from the feature table named in the graph's header.
 * mapGraphFeatures reads only the header, resolves the table's path, lets readFeatures rebuild the
 * coordinates and hands them to principalComponents. Each failure ends up as text in the result's
 * error, so callers need to look there before using the map. graphFeatureTable resolves the path
 * in the same way, so both name the same table.
 */
#include "files/FeatureMap.h"

#include <filesystem>
#include <limits>
#include <stdexcept>

#include "engine/NeighbourGraphFile.h"
#include "engine/PrincipalComponents.h"
#include "files/MatrixLocation.h"
#include "files/PointsFile.h"

namespace pxc {

namespace {

// The table's items as the graph's search saw them: the recorded columns, standardised
// when the graph was, and for cosine and correlation each item scaled to unit length
// (centred first for correlation), whose Euclidean geometry is the metric's.
bool readFeatures(const GraphFileHeader& header, const std::string& table, std::vector<double>& coordinates,
                  int& items, int& features, std::string& error) {
    PointsReading reading;
    // The largest int as the limit leaves the item count to be judged by the comparison with the
    // header's points below.
    reading.maxItems = std::numeric_limits<int>::max();
    std::string problem;
    // For "all" the reading keeps its default column choice.
    if (header.columns != "all" && !parseColumnChoice(header.columns, reading.columns, problem)) {
        error = "its columns '" + header.columns + "': " + problem;
        return false;
    }
    DistanceMetric metric = DistanceMetric::Euclidean;
    if (!distanceMetricFromName(header.metric, metric)) {
        error = "its metric '" + header.metric + "' is unknown";
        return false;
    }
    PointsTable points;
    PointsError refused;
    if (!readPointsFile(table, reading, points, refused)) {
        error = refused.text(table);
        return false;
    }
    items = points.table.items;
    features = points.table.features;
    // A differing count would leave the map's points without a match among the graph's. Only the
    // count is compared, so edited values in a table of the same length are not noticed here.
    if (items != header.points) {
        error = table + " has " + std::to_string(items) + " items, but the graph was made of " +
                std::to_string(header.points) + " points: the table was changed since";
        return false;
    }
    // Has to come before DistanceRows is built, so that the coordinates and the check for
    // undefined distances both rest on the standardised values.
    if (header.standardized) standardizeColumns(points.table);
    const DistanceRows rows(points.table, metric);
    // A negative index means that every item has defined distances. Otherwise itemLines turns the
    // item's index into its line in the table for the message.
    if (rows.undefinedItem() >= 0) {
        error = table + ": line " + std::to_string(points.itemLines[rows.undefinedItem()]) + ": the " +
                header.metric + " distance of this item is undefined";
        return false;
    }
    coordinates = rows.searchCoordinates();
    return true;
}

GraphFileRead readHeader(const std::string& graphPath) {
    GraphReadSettings headerOnly;
    headerOnly.headerOnly = true;
    return readGraphFile(graphPath, headerOnly);
}

}  // namespace

std::string graphFeatureTable(const std::string& graphPath) {
    if (!isGraphFile(graphPath)) return "";
    const GraphFileRead graph = readHeader(graphPath);
    return graph.ok ? resolveMatrixPath(graph.header.source, graphPath) : "";
}

MatrixMapResult mapGraphFeatures(const std::string& graphPath, ProgressSink& progress) {
    MatrixMapResult result;
    progress.gauge(0);
    const GraphFileRead graph = readHeader(graphPath);
    if (!graph.ok) {
        result.error = graphPath + ": neighbour-graph file, " + graph.error;
        return result;
    }
    const std::string table = resolveMatrixPath(graph.header.source, graphPath);
    // The overload taking an error code does not throw, so a path that cannot be examined is
    // reported as not found.
    std::error_code ec;
    if (!std::filesystem::exists(table, ec)) {
        result.error = "The map of a neighbour graph is drawn from the features it was made of, but its table " +
                       graph.header.source + " cannot be found (as named, nor beside " + graphPath + ")";
        return result;
    }
    std::vector<double> coordinates;
    int items = 0;
    int features = 0;
    std::string error;
    if (!readFeatures(graph.header, table, coordinates, items, features, error)) {
        result.error = "The features of the neighbour graph " + graphPath + " cannot be mapped: " + error;
        return result;
    }
    // Set before the components are computed, so a failure there still leaves the point count and
    // the table's name in the result.
    result.points = items;
    result.featureTable = table;
    progress.gauge(60);
    try {
        // The coordinates are moved, not copied, and must not be used after this call.
        result.map = principalComponents(std::move(coordinates), items, features);
    } catch (const std::exception& e) {
        result.error = table + ": no map: " + e.what();
    }
    progress.gauge(100);
    return result;
}

std::string featureMapSentence(const std::string& table) {
    return "Drawn from the features of " + table + " (principal components).";
}

}  // namespace pxc
