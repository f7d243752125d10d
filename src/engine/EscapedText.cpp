#include "engine/EscapedText.h"

namespace pxc {

namespace {

// Appends one byte that cannot be shown as it is.
void appendEscapedByte(unsigned char byte, std::string& shown) {
    static const char kHex[] = "0123456789ABCDEF";
    if (byte == '\t') {
        shown += "\\t";
    } else if (byte == '\n') {
        shown += "\\n";
    } else if (byte == '\r') {
        shown += "\\r";
    } else {
        shown += "\\x";
        shown += kHex[byte >> 4];
        shown += kHex[byte & 0xF];
    }
}

bool isControlByte(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// The length of the well-formed UTF-8 character at the start of `text` (1 to 4), or 0
// when its first byte starts none (a stray continuation byte, an overlong form, a
// surrogate, a code point beyond U+10FFFF, a character cut short).
std::size_t utf8CharacterLength(std::string_view text) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || at(1) < low || at(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (at(k) < 0x80 || at(k) > 0xBF) return 0;
    return length;
}

// Characters shown of a long value: enough to recognise it, short enough for one line.
constexpr std::size_t kExcerptCharacters = 40;

}  // namespace

namespace {

std::string escapeBytes(std::string_view text, bool keepLineEnds) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (isControlByte(byte) && !(keepLineEnds && c == '\n'))
            appendEscapedByte(byte, shown);
        else
            shown += c;
    }
    return shown;
}

}  // namespace

std::string escapeControlBytes(std::string_view text) { return escapeBytes(text, false); }

std::string escapeControlBytesKeepingLines(std::string_view text) { return escapeBytes(text, true); }

std::string quotedExcerpt(std::string_view text) {
    // Character by character: well-formed UTF-8 as it is, control bytes and bytes of no
    // character escaped (a message box shows no text at all that is not UTF-8).
    std::string shown = "'";
    std::size_t at = 0;
    for (std::size_t characters = 0; at < text.size() && characters < kExcerptCharacters; ++characters) {
        const std::size_t length = utf8CharacterLength(text.substr(at));
        const auto byte = static_cast<unsigned char>(text[at]);
        if (length == 0 || isControlByte(byte)) {
            appendEscapedByte(byte, shown);
            ++at;
        } else {
            shown.append(text.substr(at, length));
            at += length;
        }
    }
    if (at == text.size()) return shown + "'";
    return shown + "...' (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace pxc
