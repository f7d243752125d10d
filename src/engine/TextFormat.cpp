#include "engine/TextFormat.h"

#include <charconv>

namespace pxc {

void appendDouble(std::string& out, double value) {
    char buffer[64];
    // General format with precision 6 is exactly printf's "%g" in the C locale.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    out.append(buffer, result.ptr);
}

void appendInteger(std::string& out, long long value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace pxc
