#pragma once
// Names of the files written beside an input file.
#include <string>

namespace pxc {

// The path without the extension of its file name: "/d/points.csv" -> "/d/points",
// "/d.x/points" -> "/d.x/points", "/d/.hidden" -> "/d/.hidden".
std::string pathWithoutExtension(const std::string& path);

}  // namespace pxc
