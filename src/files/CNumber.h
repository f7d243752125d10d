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

// The rule for every file of numbers the program reads (matrices, tables of features):
// a value is one plain decimal number (white space, sign, digits, point, exponent)
// that is finite as a double. strtod also takes hexadecimal, infinity and NaN; those,
// and decimals beyond the range of double, are numbers the files do not hold.
enum class DecimalRead {
    Finite,      // `value` holds the number
    NotDecimal,  // strtod reads it whole, but as hex, inf, nan or beyond the range
    NotANumber,  // empty, or not one whole number
};
DecimalRead readFiniteDecimal(std::string_view text, double& value);

}  // namespace pxc
