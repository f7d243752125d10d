/*
 * Turns a distance matrix file into plane coordinates in stages, where a failing stage puts its
 * text in the result's error and ends the work: count the lines, check the values, read the rows
 * again into a triangle, scale it. A neighbour-graph file leaves this path at once and is mapped
 * from its features. The experiment entry point resolves the path and compares point counts before
 * it runs the same mapping. The other functions turn a finished map into sentences or CSV text.
 */
#include "files/MatrixMap.h"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/MatrixReader.h"
#include "engine/NeighbourGraphFile.h"
#include "engine/clustering.h"
#include "files/ExperimentFile.h"
#include "files/FeatureMap.h"
#include "files/MatrixCheck.h"
#include "files/MatrixLocation.h"
#include "files/PathNames.h"
#include "files/ReplacingFile.h"

namespace pxc {

namespace {

// Without a precision, to_chars writes the fewest digits that read back as the same double,
// whatever the locale. That takes at most 24 characters, so the buffer always suffices.
void appendShortest(std::string& out, double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace

MatrixMapResult mapMatrixFile(const std::string& path, ProgressSink& progress) {
    if (isGraphFile(path)) return mapGraphFeatures(path, progress);
    MatrixMapResult result;
    progress.gauge(0);
    // A matrix too large for the map is refused before its values are checked.
    const long long lines = countMatrixLines(path);
    if (lines > maxindex) {
        result.error = path + ": " + std::to_string(lines) + " points; the map takes at most " +
                       std::to_string(maxindex);
        return result;
    }
    const MatrixCheckResult check = checkMatrixFile(path);
    if (!check.valid()) {
        // An open error stands alone; the other reasons speak only of the content, so the path
        // goes in front.
        result.error = check.status == MatrixStatus::NotOpened
                           ? check.reason()
                           : path + ": not a valid distance matrix: " + check.reason();
        return result;
    }
    const int n = static_cast<int>(check.rows);
    result.points = n;
    progress.gauge(10);
    MatrixNumberStream numbers(path);
    if (!numbers.isOpen()) {
        result.error = path + ": cannot be opened";
        return result;
    }
    DistanceTriangle distances(n);
    std::vector<double> row(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        numbers.readRow(row);
        for (int j = 0; j < n; ++j) {
            // The stream opens the file anew after the check, so each value is tested again before
            // it enters the triangle.
            if (!std::isfinite(row[j])) {
                result.error = path + ": line " + std::to_string(i + 1) + ", value " +
                               std::to_string(j + 1) + ": not a finite distance";
                return result;
            }
        }
        distances.addRow(i, row.data());
        // n >= 50 keeps n / 50 from being a zero divisor. With n = 200 every 4th row reports, and
        // row 100 gives 10 + 5000 / 200 = 35.
        if (n >= 50 && i % (n / 50) == 0) progress.gauge(10 + 50 * i / n);
    }
    // Asked before the move below, which gives the triangle away.
    result.symmetrised = !distances.symmetric();
    try {
        result.map = classicalScaling(std::move(distances), progress);
    } catch (const std::exception& e) {
        result.error = path + ": no map: " + e.what();
    }
    return result;
}

ExperimentMap mapExperimentMatrix(const std::string& experimentPath, long runPoints, ProgressSink& progress) {
    ExperimentMap result;
    ExperimentInput input;
    std::string error;
    if (!readExperimentFile(experimentPath, input, nullptr, error)) {
        result.error = error;
        return result;
    }
    // Text that does not parse, or a number below 1, leaves mins at 1.
    long mins = 1;
    if (parseInteger(input.params[P_mins], mins) && mins >= 1) result.mins = static_cast<int>(mins);
    result.matrixPath = resolveMatrixPath(input.matrixPath, experimentPath);
    bool opened = false;
    const bool graph = isGraphFile(result.matrixPath);
    long long lines = 0;
    if (graph) {
        GraphReadSettings headerOnly;
        headerOnly.headerOnly = true;
        const GraphFileRead header = readGraphFile(result.matrixPath, headerOnly);
        opened = true;  // a header fault is said by the map itself
        // After a header fault runPoints stands in, so the comparison below passes and
        // mapMatrixFile gets to report the fault.
        lines = header.ok ? header.header.points : runPoints;
    } else {
        lines = countMatrixLines(result.matrixPath, &opened);
    }
    if (!opened) {
        result.error = "The matrix file of the experiment, " + result.matrixPath + ", cannot be opened.";
        return result;
    }
    // A negative runPoints means there is no run to compare with.
    if (runPoints >= 0 && lines != runPoints) {
        result.error = std::string(graph ? "The neighbour-graph file " : "The matrix file ") + result.matrixPath +
                       " has " + std::to_string(lines) + (graph ? " points" : " rows") + ", but the run clustered " +
                       std::to_string(runPoints) + " points: the " + (graph ? "graph" : "matrix") +
                       " was changed since the run.";
        return result;
    }
    // Assigns the base part only, so matrixPath and mins set above survive.
    static_cast<MatrixMapResult&>(result) = mapMatrixFile(result.matrixPath, progress);
    return result;
}

std::string mapNotice(const MatrixMapResult& result) {
    std::string notice = shareSentence(result.map);
    if (!result.featureTable.empty()) notice += " " + featureMapSentence(result.featureTable);
    if (result.symmetrised) notice += " " + symmetrisedNotice();
    return notice;
}

std::string symmetrisedNotice() {
    return "The matrix is not symmetric: the map uses the mean of d(i,j) and d(j,i).";
}

// share is a fraction: 0.873 prints as 87.3%. An inexact 0.9994 reads "at most 99.9%", while
// 0.9996 rounds to 100.0% and drops the words.
std::string shareSentence(const PointMap& map) {
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.1f%%", 100.0 * map.share);
    std::string text = "The two axes hold ";
    // An upper bound that prints as 100.0% is not worth the qualification.
    if (!map.shareExact && map.share < 0.9995) text += "at most ";
    return text + percent + " of the distance structure.";
}

std::string mapCsvText(const PointMap& map) {
    std::string text = "point,x,y\n";
    // 48 bytes a row is an estimate that spares regrowth; longer rows still fit, as the string
    // grows.
    text.reserve(text.size() + map.x.size() * 48);
    for (std::size_t i = 0; i < map.x.size(); ++i) {
        text += std::to_string(i + 1);
        text += ',';
        appendShortest(text, map.x[i]);
        text += ',';
        appendShortest(text, map.y[i]);
        text += '\n';
    }
    return text;
}

bool writeMapCsv(const std::string& path, const PointMap& map, std::string& error) {
    return replaceFileContents(path, mapCsvText(map), error);
}

std::string mapCsvPath(const std::string& inputPath) { return pathWithoutExtension(inputPath) + "_map.csv"; }

}  // namespace pxc
