#pragma once
// Writing a distance matrix in the format the matrix check accepts: one row per line,
// values separated by single blanks, LF line ends, each value in the shortest text
// that reads back as the very same double. Rows are computed and formatted on all
// cores while the file is written in row order.
#include <functional>
#include <string>
#include <vector>

#include "engine/FeatureDistances.h"
#include "engine/ZeroDistancePairs.h"

namespace pxc {

struct DistanceWriteOptions {
    // Called on the calling thread after each batch of rows is written.
    std::function<void(int rowsWritten, int rowsTotal)> progress;
    int threads = 0;  // 0: one per core
};

// Room that formatMatrixRow needs for a row of `values` values.
std::size_t matrixRowCapacity(std::size_t values);
// Writes the values of `row`, blank-separated, and a line end from `out` on; returns
// the end of what it wrote.
char* formatMatrixRow(const std::vector<double>& row, char* out);

struct DistanceWriteResult {
    bool ok = false;
    std::string error;  // why not, when the file could not be written
    // The first pair of items whose distance is not a finite double (features so
    // large that the distance overflows), -1 when there is none.
    int item = -1;
    int otherItem = -1;
    // Written: the pairs of distinct items at distance 0.
    ZeroDistancePairs zeroPairs;
};

// Row i of an n-point matrix: fills `row` with its n values; called from several
// threads at once.
using MatrixRowSource = std::function<void(int i, std::vector<double>& row)>;

// Writes the matrix of `rows` to `path` (temporary file + rename: a failure leaves no
// partial matrix and an existing file untouched).
DistanceWriteResult writeDistanceMatrix(const std::string& path, const DistanceRows& rows,
                                        const DistanceWriteOptions& options);
// The same for a matrix of `n` points whose rows come from `rows` (a matrix already
// in memory).
DistanceWriteResult writeDistanceMatrix(const std::string& path, int n, const MatrixRowSource& rows,
                                        const DistanceWriteOptions& options);

}  // namespace pxc
