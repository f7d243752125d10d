#pragma once
// A file of given bytes in a scratch folder for the length of a test.
#include <string>

#include "support/scratch_dir.h"

namespace pxc::testing {

struct TempFile {
    explicit TempFile(const std::string& bytes) : path(folder.write("matrix.txt", bytes)) {}
    ScratchDir folder;
    const std::string path;
};

}  // namespace pxc::testing
