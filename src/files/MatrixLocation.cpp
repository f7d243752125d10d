/*
 * Chooses between two spellings of a path by existence tests that report failure through ec
 * instead of throwing, so a folder that cannot be searched counts as holding no file.
 */
#include "files/MatrixLocation.h"

#include <filesystem>

namespace pxc {

std::string resolveMatrixPath(const std::string& matrixPath, const std::string& experimentPath) {
    namespace fs = std::filesystem;
    const fs::path given(matrixPath);
    std::error_code ec;
    if (given.is_absolute() || fs::exists(given, ec)) return matrixPath;
    const fs::path beside = fs::path(experimentPath).parent_path() / given;
    if (fs::exists(beside, ec)) return beside.string();
    return matrixPath;
}

}  // namespace pxc
