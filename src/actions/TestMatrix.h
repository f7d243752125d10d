#pragma once
// The 5000-point test matrix written (pxc generate, the main window's generator): the
// default file in the temporary folder's Kelvo folder, made safe first, or a file the
// user names, passed through the output check.
#include <string>

namespace pxc {

struct TestMatrixOrder {
    std::string path;    // empty: defaultTestMatrixPath(), replaced when it exists
    bool plain = false;  // without the row numbers, ready for Save and pxc run
    bool force = false;  // replace an existing file named by `path`
};

struct TestMatrixOutcome {
    bool ok = false;
    std::string error;
    std::string path;  // the file written or refused
};

TestMatrixOutcome generateTestMatrix(const TestMatrixOrder& order);

}  // namespace pxc
