/*
 * Loads a file's bytes and turns them into UTF-8 text by the mark they start with. readTextFile
 * chains the two steps, reading first and then decoding, while callers that need the raw bytes can
 * run each alone. On a failed read the caller's text stays as it was, but the byte buffer may
 * already have been resized or partly filled.
 */
#include "files/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "engine/EscapedText.h"
#include "engine/InputFile.h"

namespace pxc {

namespace {

// Appends one code point in one to four bytes, the lead byte telling the length and each further
// byte carrying six bits. U+20AC takes the third branch and gives E2 82 AC. Surrogates are not
// checked here; the caller has replaced them.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16 after its byte-order mark; broken surrogates become U+FFFD.
std::string utf16ToUtf8(const std::string& bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    const auto unit = [&](std::size_t i) -> std::uint32_t {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
    };
    // Rounded down to an even count, so that unit never reads past the end; a lone last byte is
    // dropped.
    const std::size_t n = bytes.size() & ~std::size_t{1};
    for (std::size_t i = 2; i < n; i += 2) {
        std::uint32_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 2 < n) {
            const std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                // 0x1F600. The extra step of i skips the low half.
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // Only this unit is replaced; the one after it is decoded on its own in the next round.
        if (u >= 0xD800 && u < 0xE000) u = 0xFFFD;
        appendUtf8(out, u);
    }
    return out;
}

}  // namespace

std::string decodeText(std::string bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
        bytes.erase(0, 3);
        return bytes;
    }
    if (bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE) return utf16ToUtf8(bytes, false);
    if (bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF) return utf16ToUtf8(bytes, true);
    return bytes;
}

bool readTextFile(const std::string& path, std::string& text, std::string& error) {
    std::string bytes;
    if (!readFileBytes(path, bytes, error)) return false;
    text = decodeText(std::move(bytes));
    return true;
}

bool readFileBytes(const std::string& path, std::string& bytes, std::string& error) {
    const int fd = openInputFile(path, error);
    if (fd < 0) return false;
    struct stat st {};
    ::fstat(fd, &st);
    // One read of the expected size, then more while the file still grows.
    std::size_t size = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    // The spare byte lets the read that finds the end happen without growing the buffer: a 10-byte
    // file fills 10 of 11, and the next read returns 0. It also keeps the size above zero, so that
    // doubling always makes room.
    bytes.resize(size + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd, &bytes[have], bytes.size() - have);
        if (got < 0) {
            // A signal interrupted the read before any data came, so it is tried again.
            if (errno == EINTR) continue;
            error = "cannot read '" + escapeControlBytes(path) + "': " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        have += static_cast<std::size_t>(got);
    }
    ::close(fd);
    // Cuts off the unused tail, also when the file turned out shorter than its stated size.
    bytes.resize(have);
    return true;
}

bool hasUtf16Mark(std::string_view bytes) {
    // Compared with char literals, because a plain char may be signed and would then never equal
    // the number 0xFF.
    return bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                 (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
}

// The views hold no text of their own, so the text must outlive the result.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    forEachLine(text, [&](std::string_view line) {
        lines.push_back(line);
        return true;
    });
    return lines;
}

}  // namespace pxc
