#pragma once
// Reading and writing a test's files byte for byte: what a test puts on disk and what
// it reads back are never touched by line-end or encoding conversions.
#include <fstream>
#include <sstream>
#include <string>

namespace pxc::testing {

// The whole file; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces the file's content with `bytes`.
inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace pxc::testing
