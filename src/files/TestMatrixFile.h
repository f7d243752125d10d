#pragma once
// The test matrix written to a file: whole or not at all (an existing file stays as it
// was when the disk fills or a size limit stops the write), and in the temporary
// folder only inside a folder that the user alone may change.
#include <string>
#include <vector>

#include "engine/GenerateMatrix.h"

namespace pxc {

// Writes the full matrix of the points (see appendDistanceRow) to `path`, creating its
// folder; false with `error` naming the file when it cannot be written.
bool writeDistanceMatrix(const std::string& path, const std::vector<PlanePoint>& points,
                         bool rowNumbers, std::string& error);

// Writes the 5000-point test matrix, row numbers included, to `path`.
bool GenerateDistMatrix(const std::string& path, std::string& error);

// Makes the folder of `matrixPath` (the default path in the shared temporary folder) a
// safe place for it: created with mode 0700 when absent; refused when it is a symbolic
// link, no folder, another user's, or writable by others, since whoever may change it
// could plant a link that sends the matrix over another file. False with `error`
// naming the folder and -o as the way out.
bool prepareTestMatrixFolder(const std::string& matrixPath, std::string& error);

}  // namespace pxc
