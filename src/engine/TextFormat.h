#pragma once
// Number text as the result records and the test matrix write it: doubles in the
// standard stream's default notation (6 significant digits, "%g"), independent of
// the process locale.
#include <string>

namespace pxc {

// Appends `value` as "%g" would print it in the C locale: 0.1, 1e-05, 5.
void appendDouble(std::string& out, double value);

// Appends a decimal integer.
void appendInteger(std::string& out, long long value);

}  // namespace pxc
