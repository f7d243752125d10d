// Number parsing: the engine's quick decimal path gives the very bits std::from_chars
// gives, and the C-locale strtod wrapper (with its own quick path) matches strtod.
#include <charconv>
#include <cstring>

#include "FuzzSupport.h"
#include "engine/MatrixReader.h"
#include "files/CNumber.h"

using namespace pxc;

namespace {

// The matrix token rules with std::from_chars alone.
double referenceToken(const char* first, const char* last) {
    if (first != last && *first == '+') {
        ++first;
        if (first != last && (*first == '-' || *first == '+')) return 0.0;
    }
    double value = 0.0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    return result.ec == std::errc() ? value : 0.0;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = pxcfuzz::asText(data, size);
    const char* first = text.data();
    const char* last = first + text.size();
    if (!sameBits(parseMatrixToken(first, last), referenceToken(first, last)))
        pxcfuzz::fail("matrix token differs from std::from_chars");

    // strtod stops at a NUL, so the wrapper and the reference see the same text.
    const std::string terminated = text.substr(0, text.find('\0'));
    char* end = nullptr;
    const double expected = std::strtod(terminated.c_str(), &end);
    const std::size_t expectedUsed = static_cast<std::size_t>(end - terminated.c_str());
    std::size_t used = 0;
    const double value = cStrtod(text, used);
    if (used != expectedUsed || !(sameBits(value, expected) || (value != value && expected != expected)))
        pxcfuzz::fail("cStrtod differs from strtod");
    if (isWholeCNumber(text) != (expectedUsed > 0 && expectedUsed == text.size()))
        pxcfuzz::fail("isWholeCNumber differs from strtod");
    return 0;
}
