#pragma once
// The check of a distance matrix file: one row per line (LF, CR LF or CR), the values
// of a line separated by single tabs when the first line holds a tab, else by single
// blanks; every value one whole C-locale strtod number; every line exactly as many
// values as the file has lines.
// The runs read the file themselves, so the check also refuses what they would read
// with other values: numbers that strtod takes but the runs do not (hexadecimal,
// infinite, NaN, beyond the range of double) and UTF-16 text.
#include <functional>
#include <string>

#include "engine/RunMatrix.h"
#include "engine/ZeroDistancePairs.h"

namespace pxc {

enum class MatrixStatus {
    Valid,
    NotOpened,    // the file cannot be opened or read
    Empty,        // the file has no lines
    NotANumber,   // a value is empty or not a whole number
    WrongCount,   // a line holds another number of values than the file has lines
    NotDecimal,   // a number, but not a finite decimal one (hex, inf, nan, overflow)
    Utf16,        // UTF-16 text
    Changed,      // another program changed the file while it was checked
    GraphNotValid,  // a neighbour-graph file that its check refuses (`error` says why)
};

struct MatrixCheckResult {
    MatrixStatus status = MatrixStatus::NotOpened;
    long rows = 0;          // number of lines (0 when not opened)
    long line = 0;          // 1-based line at fault
    long column = 0;        // 1-based position of the value at fault
    long valueCount = 0;    // values found in the line (WrongCount)
    std::string value;      // the value text at fault (NotANumber, NotDecimal)
    std::string error;      // why the file could not be read (NotOpened, GraphNotValid)
    // Valid (checkMatrixFile, checkMatrixText): the pairs of distinct points at
    // distance 0, a warning that leaves the matrix valid.
    ZeroDistancePairs zeroPairs;
    // A neighbour-graph file in place of a matrix (see checkInputFile): rows is its
    // number of points, `neighbours` its neighbours per point.
    bool graph = false;
    long neighbours = 0;

    bool valid() const { return status == MatrixStatus::Valid; }
    // Why the matrix is not valid, e.g. "line 3, value 'abc': not a number".
    std::string reason() const;
};

// Called once the lines are counted and before the values are checked (the desktop
// program warns about a large matrix here).
using RowsCountedHook = std::function<void(long rows)>;

MatrixCheckResult checkMatrixFile(const std::string& path, const RowsCountedHook& onRowsCounted = {});

// Save's check of the file an experiment names: a neighbour-graph file (told by its
// first line) gets the graph check (header, every point's line, see NeighbourGraphFile.h),
// any other file the matrix check above.
MatrixCheckResult checkInputFile(const std::string& path, const RowsCountedHook& onRowsCounted = {});

// The same check on text already decoded to UTF-8 (no UTF-16 refusal).
MatrixCheckResult checkMatrixText(const std::string& text, const RowsCountedHook& onRowsCounted = {});

// The check and the reading of a run in one pass over the file, on every core: the
// verdict of checkMatrixFile and, for a valid matrix, what readRunMatrix reads.
struct CheckedMatrixRead {
    // The lines as the run counts them, for its point limit. Beyond maxindex the
    // values are not all read and `check` holds no verdict.
    long long lines = 0;
    MatrixCheckResult check;
    RunMatrix matrix;  // read when the check holds and lines <= maxindex
};

CheckedMatrixRead checkAndReadMatrix(const std::string& path, const RunMatrixSettings& settings);

}  // namespace pxc
