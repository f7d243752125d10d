#pragma once
// Where the matrix file of an experiment is: a relative matrix path is looked up from
// the current folder, then beside the experiment file.
#include <string>

namespace pxc {

// The path to open for `matrixPath` as named in the experiment file at
// `experimentPath`; `matrixPath` itself when neither place holds the file.
std::string resolveMatrixPath(const std::string& matrixPath, const std::string& experimentPath);

}  // namespace pxc
