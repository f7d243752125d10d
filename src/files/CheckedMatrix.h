#pragma once
// A matrix check belongs to the file it was made on: the result is kept with the
// file's path and stamp (size, modification time, identity), and holds only while
// they are the same. A run refuses a matrix whose check does not hold.
#include <cstdint>
#include <string>

#include "files/ExperimentFile.h"
#include "files/MatrixCheck.h"

namespace pxc {

// What the file system tells about a file's content without reading it.
struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    long long modifiedNs = 0;
    long long changedNs = 0;  // status change: also a file replaced by a rename
    std::uintmax_t inode = 0;
    std::uintmax_t device = 0;

    bool operator==(const FileStamp& o) const {
        return exists == o.exists && size == o.size && modifiedNs == o.modifiedNs && changedNs == o.changedNs &&
               inode == o.inode && device == o.device;
    }
    bool operator!=(const FileStamp& o) const { return !(*this == o); }
};

FileStamp fileStamp(const std::string& path);

struct CheckedMatrix {
    bool made = false;
    std::string path;
    FileStamp stamp;  // taken before the check read the file
    MatrixCheckResult result;

    // Checks the file and keeps the result with its path and stamp.
    static CheckedMatrix check(const std::string& path, const RowsCountedHook& onRowsCounted = {});
    // True when the check was made on `path` and the file has not changed since.
    bool holdsFor(const std::string& path) const;
};

// What Save says of a matrix the check refuses, before the fault itself.
extern const char* const kMatrixNotValidText;  // "Matrix is not valid. Please check ..."

// Whether a run takes a matrix of this many rows (the engines take at most maxindex; a
// neighbour-graph file has no such limit).
bool tooManyPoints(const MatrixCheckResult& result);

// Why an experiment with `knear` ('k nearest neighbors') cannot run on the checked
// neighbour-graph file: it holds fewer neighbours per point. Empty when it can (and for
// a matrix).
std::string graphNeighboursProblem(const MatrixCheckResult& result, long knear);
// Why the method cannot run on the checked file: sequential clustering on a
// neighbour-graph file. Empty when it can.
std::string sequentialGraphProblem(const MatrixCheckResult& result, Method method);

// What the check found, as `pxc check` says it: "PATH: line 3, value 'x': not a number",
// or why the file could not be read.
std::string matrixFault(const std::string& path, const MatrixCheckResult& result);

// Why the checked file cannot be run now: gone, or changed since the check. Empty
// when the check still holds.
std::string matrixChangedSinceCheck(const CheckedMatrix& checked, const std::string& path);

}  // namespace pxc
