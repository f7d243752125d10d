#pragma once
// The matrix of a run as the engines take it: its number of points (the file's
// lines), the neighbour graph of its rows and, for the sequential run, the rows.
#include <string>
#include <vector>

#include "engine/NeighbourGraph.h"
#include "engine/RowStore.h"

namespace pxc {

struct MatrixRows;

struct RunMatrix {
    long long NP = 0;  // lines of the file; 0 when it cannot be opened
    NeighbourGraph graph;  // not built when NP exceeds maxindex
    // Every row when asked for: row i is rows[i], NP values in one of the stores.
    std::vector<const double*> rows;
    std::vector<RowStore> stores;
    // Another program changed the file while it was read: nothing above holds.
    bool changed = false;
};

struct RunMatrixSettings {
    int knear = 5;
    bool keepRows = false;
    int threads = 0;  // 0: one per core
};

// Reads the matrix file as the runs do: NP rows of NP distances, the file's
// whitespace-separated tokens in row order, however they are spread over the lines. A
// file of more than maxindex lines is only counted.
RunMatrix readRunMatrix(const std::string& path, const RunMatrixSettings& settings);

// The matrix of lines that are its rows (rows.square()), read with the same knear and
// keepRows; the rows are moved out of `rows`.
RunMatrix runMatrixFromRows(MatrixRows& rows, const RunMatrixSettings& settings);

// The matrix of `points` points held in memory, row after row (an array of a calling
// program): what readRunMatrix reads from a file holding these values. At most
// maxindex points.
RunMatrix runMatrixFromValues(const double* values, int points, const RunMatrixSettings& settings);

}  // namespace pxc
