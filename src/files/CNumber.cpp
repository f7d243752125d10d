#include "files/CNumber.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <string>

namespace pxc {

namespace {

locale_t cLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The plain decimal form (white space, sign, digits, point, exponent) that nearly every
// value uses. True only when the whole text matches it; false means "ask strtod".
bool isPlainDecimal(std::string_view t) {
    std::size_t i = 0;
    const std::size_t n = t.size();
    while (i < n && (t[i] == ' ' || (t[i] >= '\t' && t[i] <= '\r'))) ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && isDigit(t[i])) ++i, ++digits;
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && isDigit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && isDigit(t[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == n;
}

}  // namespace

double cStrtod(std::string_view text, std::size_t& consumed) {
    const std::string copy(text);  // strtod needs a terminated string
    char* end = nullptr;
    const double value = strtod_l(copy.c_str(), &end, cLocale());
    consumed = static_cast<std::size_t>(end - copy.c_str());
    return value;
}

bool isWholeCNumber(std::string_view text) {
    if (isPlainDecimal(text)) return true;
    // Hex, infinity and NaN forms, and every invalid text, are decided by strtod itself.
    std::size_t consumed = 0;
    cStrtod(text, consumed);
    return consumed > 0 && consumed == text.size();
}

DecimalRead readFiniteDecimal(std::string_view text, double& value) {
    std::size_t consumed = 0;
    value = cStrtod(text, consumed);
    if (consumed == 0 || consumed != text.size()) return DecimalRead::NotANumber;
    return isPlainDecimal(text) && std::isfinite(value) ? DecimalRead::Finite : DecimalRead::NotDecimal;
}

}  // namespace pxc
