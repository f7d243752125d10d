/*
 * Ties the result of a matrix check to the state of the file on disk, and words the reasons why a
 * checked file cannot be run. check() stamps the path and then reads the file; holdsFor() stamps
 * it again and compares, so the stored result can be kept or rejected without reading the contents
 * a second time. The two problem functions work on the stored result alone and return an empty
 * string when nothing stands in the way.
 */
#include "files/CheckedMatrix.h"

#include <sys/stat.h>

#include "engine/clustering.h"

namespace pxc {

const char* const kMatrixNotValidText = "Matrix is not valid. Please check the matrix file (see help)";

namespace {

long long nanoseconds(const struct timespec& t) { return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec; }

}  // namespace

FileStamp fileStamp(const std::string& path) {
    FileStamp stamp;
    struct stat st {};
    // A path that cannot be queried keeps the default stamp, so two stamps of a missing file
    // compare equal.
    if (::stat(path.c_str(), &st) != 0) return stamp;
    stamp.exists = true;
    stamp.size = static_cast<std::uintmax_t>(st.st_size);
    stamp.modifiedNs = nanoseconds(st.st_mtim);
    stamp.changedNs = nanoseconds(st.st_ctim);
    stamp.inode = static_cast<std::uintmax_t>(st.st_ino);
    stamp.device = static_cast<std::uintmax_t>(st.st_dev);
    return stamp;
}

CheckedMatrix CheckedMatrix::check(const std::string& path, const RowsCountedHook& onRowsCounted) {
    CheckedMatrix checked;
    checked.made = true;
    checked.path = path;
    // Taken first: a change while the check reads the file then shows as a change.
    checked.stamp = fileStamp(path);
    checked.result = checkInputFile(path, onRowsCounted);
    return checked;
}

// Paths are compared as text: another spelling of the same file does not hold.
bool CheckedMatrix::holdsFor(const std::string& filePath) const {
    return made && filePath == path && fileStamp(filePath) == stamp;
}

bool tooManyPoints(const MatrixCheckResult& result) { return !result.graph && result.rows > maxindex; }

std::string graphNeighboursProblem(const MatrixCheckResult& result, long knear) {
    // With 20 neighbours held, knear = 20 passes and 21 gets the message.
    if (!result.graph || knear <= result.neighbours) return "";
    return "The neighbour-graph file holds " + std::to_string(result.neighbours) +
           " neighbours per point, fewer than 'k nearest neighbors' = " + std::to_string(knear) +
           "; make it again with pxc neighbours --k " + std::to_string(knear) + " or more";
}

std::string sequentialGraphProblem(const MatrixCheckResult& result, Method method) {
    if (!result.graph || method != Method::Sequential) return "";
    return "Sequential clustering needs a distance matrix: a neighbour-graph file is run by "
           "superparamagnetic clustering only";
}

std::string matrixFault(const std::string& path, const MatrixCheckResult& result) {
    // The reason of a file that cannot be read names the file itself.
    if (result.status == MatrixStatus::NotOpened) return result.reason();
    return path + ": " + result.reason();
}

std::string matrixChangedSinceCheck(const CheckedMatrix& checked, const std::string& path) {
    if (checked.holdsFor(path)) return "";
    // This second stamp only chooses the wording; holdsFor() has already decided.
    if (!fileStamp(path).exists) return "The matrix file '" + path + "' no longer exists.";
    return "The matrix file '" + path + "' has changed since it was checked.";
}

}  // namespace pxc
