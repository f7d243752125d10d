#pragma once
// Names of the files written beside an input file, and whether two names are one file.
#include <string>

namespace pxc {

// The path without the extension of its file name: "/d/points.csv" -> "/d/points",
// "/d.x/points" -> "/d.x/points", "/d/.hidden" -> "/d/.hidden".
std::string pathWithoutExtension(const std::string& path);

// True when both paths name one existing file (links followed).
bool isSameFile(const std::string& a, const std::string& b);

}  // namespace pxc
