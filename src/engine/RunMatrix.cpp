/*
 * Turns a matrix file or an array in memory into a neighbour graph, keeping the rows themselves on
 * request. readRunMatrix() parses the file by lines first and passes the result to
 * runMatrixFromRows() when the lines are the rows; otherwise it reads the file again as one stream
 * of numbers. Kept rows live in the stores, and the row pointers refer into them, so both must
 * stay together.
 */
#include "engine/RunMatrix.h"

#include <algorithm>

#include "engine/MappedFile.h"
#include "engine/MatrixReader.h"
#include "engine/SplitMatrixReader.h"
#include "engine/TextLines.h"
#include "engine/clustering.h"

namespace pxc {

namespace {

// The matrix read as one stream of numbers on one thread: what the rows are when the
// lines are not.
RunMatrix streamedMatrix(const std::string& path, long long NP, const RunMatrixSettings& settings) {
    RunMatrix matrix;
    matrix.NP = NP;
    const int n = static_cast<int>(NP);
    NeighbourGraphBuilder builder(n, settings.knear);
    MatrixNumberStream stream(path);
    std::vector<double> ab(static_cast<std::size_t>(n));
    if (settings.keepRows) matrix.stores.emplace_back(static_cast<std::size_t>(n) * n);
    for (int i = 0; i < n; ++i) {
        stream.readRow(ab);
        if (settings.keepRows) {
            double* row = matrix.stores.back().addRow(ab.size());
            std::copy(ab.begin(), ab.end(), row);
            matrix.rows.push_back(row);
        }
        builder.addRow(i, ab);
    }
    matrix.graph = builder.finish();
    return matrix;
}

}  // namespace

RunMatrix runMatrixFromRows(MatrixRows& rows, const RunMatrixSettings& settings) {
    RunMatrix matrix;
    matrix.NP = rows.lines;
    NeighbourGraphBuilder builder(static_cast<int>(rows.lines), settings.knear);
    int row = 0;
    for (MatrixRange& range : rows.ranges) {
        // The returned row number is where the next range starts, so the ranges must be applied in
        // order.
        row = range.picks.applyTo(builder, row);
        range.picks = RowPicks();
        if (!settings.keepRows) continue;
        // The pointers are collected before the move, which leaves range.rows empty. They stay
        // valid because moving a store hands over its mapping without copying values.
        for (std::size_t r = 0; r < range.rows.rows(); ++r) matrix.rows.push_back(range.rows.row(r));
        matrix.stores.push_back(std::move(range.rows));
    }
    matrix.graph = builder.finish();
    return matrix;
}

RunMatrix runMatrixFromValues(const double* values, int points, const RunMatrixSettings& settings) {
    RunMatrix matrix;
    matrix.NP = points;
    const std::size_t n = static_cast<std::size_t>(points);
    if (settings.keepRows) {
        matrix.stores.emplace_back(n * n);
        for (std::size_t i = 0; i < n; ++i) {
            double* row = matrix.stores.back().addRow(n);
            std::copy(values + i * n, values + (i + 1) * n, row);
            matrix.rows.push_back(row);
        }
    }
    // Picking consumes a row, so each is picked from a copy.
    matrix.graph = buildNeighbourGraph(points, settings.knear, settings.threads, [values, n](int q, std::vector<double>& ab) {
        std::copy(values + q * n, values + (q + 1) * n, ab.begin());
    });
    return matrix;
}

RunMatrix readRunMatrix(const std::string& path, const RunMatrixSettings& settings) {
    MappedFile file;
    std::string error;
    // A file that cannot be opened has no points.
    if (!file.open(path, error)) return streamedMatrix(path, 0, settings);
    const std::string_view text = withoutUtf8Mark(file.bytes());
    MatrixRowsSettings read;
    read.knear = settings.knear;
    read.keepRows = settings.keepRows;
    read.threads = settings.threads;
    read.lineLimit = maxindex;
    MatrixRows rows = readMatrixRows(text, &file, read, [] { return std::make_unique<TokenLineParser>(); });
    // Asked once the reading is over and before any count is used, so a changed file yields
    // neither a graph nor a number of points.
    if (file.changed()) {
        RunMatrix matrix;
        matrix.changed = true;
        return matrix;
    }
    // A file of only a byte-order mark still has its one (empty) line.
    const long long lines = text.empty() && !file.bytes().empty() ? 1 : rows.lines;
    // Returns the count alone, which lets the caller name the number of points in its refusal.
    if (lines > maxindex) {
        RunMatrix matrix;
        matrix.NP = lines;
        return matrix;
    }
    // Three lines holding 2, 3 and 4 numbers are not square, yet their nine numbers still make a 3
    // x 3 matrix when streamed. The lone byte-order mark also goes that way, as its count differs
    // from rows.lines.
    if (lines == rows.lines && rows.square()) return runMatrixFromRows(rows, settings);
    return streamedMatrix(path, lines, settings);
}

}  // namespace pxc
