#pragma once
// A file of given bytes in /tmp for the length of a test.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace pxc::testing {

struct TempFile {
    std::string path;
    explicit TempFile(const std::string& bytes) {
        char name[] = "/tmp/pxc-matrix-XXXXXX";
        const int fd = mkstemp(name);
        path = name;
        std::ofstream(path, std::ios::binary) << bytes;
        close(fd);
    }
    ~TempFile() { std::remove(path.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
};

}  // namespace pxc::testing
