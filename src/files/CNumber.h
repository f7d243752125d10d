#pragma once
// Number syntax of the C library in the C locale, whatever locale the process runs in.
#include <string_view>

namespace pxc {

// strtod in the C locale on `text` (need not be NUL-terminated). Returns the value and
// sets `consumed` to the number of characters the conversion used (0: no number).
double cStrtod(std::string_view text, std::size_t& consumed);

// True when the whole of `text` is one number as strtod reads it in the C locale
// (leading white space allowed, nothing after the number, not empty).
bool isWholeCNumber(std::string_view text);

}  // namespace pxc
