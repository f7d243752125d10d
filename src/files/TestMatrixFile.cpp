/*
 * Writes a distance matrix as text and checks the folder that is to receive it. Rows are built one
 * after another into a buffer that goes piece by piece to a ReplacingFile, and commit comes last,
 * after every row was accepted. The folder check is separate: neither writing function calls it,
 * so a caller that wants it runs it first.
 */
#include "files/TestMatrixFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/EscapedText.h"
#include "files/ReplacingFile.h"

namespace pxc {

bool writeDistanceMatrix(const std::string& path, const std::vector<PlanePoint>& points,
                         bool rowNumbers, std::string& error) {
    const std::filesystem::path target(path);
    std::error_code ec;
    // The error code keeps this call from throwing; a folder that could not be made shows when the
    // file is opened.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    ReplacingFile file;
    if (!file.open(path, error)) return false;
    std::string rows;
    for (std::size_t row = 0; row < points.size(); ++row) {
        appendDistanceRow(rows, points, row, rowNumbers);
        // Some rows at a time: the whole 5000-point text would take 200 MB.
        if (rows.size() >= (1u << 20) || row + 1 == points.size()) {
            // The last row flushes whatever is left, however small.
            if (!file.write(rows, error)) return false;
            rows.clear();
        }
    }
    return file.commit(error);
}

bool GenerateDistMatrix(const std::string& path, std::string& error) {
    return writeDistanceMatrix(path, drawGroupedPoints(testMatrixGroups(5000)), true, error);
}

bool prepareTestMatrixFolder(const std::string& matrixPath, std::string& error) {
    const std::string folder = std::filesystem::path(matrixPath).parent_path().string();
    struct stat st {};
    // lstat looks at a link itself, where stat would follow it and hide it from the checks below.
    // A bare file name gives an empty folder name, which ends in the error.
    if (::lstat(folder.c_str(), &st) != 0) {
        // Absent: made for this user alone. A folder planted meanwhile is looked at below.
        if (errno != ENOENT || (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) ||
            ::lstat(folder.c_str(), &st) != 0) {
            error = "cannot make the folder " + escapeControlBytes(folder) + ": " + std::strerror(errno) +
                    "; choose the matrix file with -o";
            return false;
        }
    }
    // The first reason that applies is reported. Mode 0755 passes; 0775 has the group write bit
    // and is refused.
    const char* why = nullptr;
    if (S_ISLNK(st.st_mode))
        why = "is a symbolic link";
    else if (!S_ISDIR(st.st_mode))
        why = "is not a folder";
    else if (st.st_uid != ::geteuid())
        why = "belongs to another user";
    else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        why = "may be written by other users";
    if (why == nullptr) return true;
    error = "the folder " + escapeControlBytes(folder) + " " + why +
            ", so the test matrix is not written there; choose the matrix file with -o";
    return false;
}

}  // namespace pxc
