#pragma once
// The 5000-point test matrix: three square groups of random points in the plane and
// the full matrix of their Euclidean distances, each row followed by its row number.
#include <string>

namespace pxc {

// The platform's temporary folder + "Kelvo/distmatrix_5000.txt".
std::string defaultTestMatrixPath();

// Writes the matrix to `path` (creating its folder); false with `error` set when the
// file cannot be written.
bool GenerateDistMatrix(const std::string& path, std::string& error);

}  // namespace pxc
