#pragma once
// Reading a whole text file the way the desktop program's text files are read: the
// encoding is detected from a byte-order mark (UTF-8, UTF-16 LE/BE; none means UTF-8
// or plain 8-bit text, kept byte for byte) and lines may end in LF, CR LF or CR.
#include <string>
#include <string_view>
#include <vector>

namespace pxc {

// Reads the file into `text` as UTF-8 (UTF-16 converted, a UTF-8 byte-order mark
// removed). False with a clear `error` when the file cannot be opened or read.
bool readTextFile(const std::string& path, std::string& text, std::string& error);

// A file mapped read-only into memory: large files are scanned in place, without
// copying them into a buffer first.
class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();
    // False with a clear `error` when the file cannot be opened or mapped.
    bool open(const std::string& path, std::string& error);
    std::string_view bytes() const { return {static_cast<const char*>(m_data), m_size}; }
    // Gives back the memory of the pages scanned before `upTo` (a pointer into bytes())
    // once a few megabytes have been, so a pass over a large file keeps little of it
    // resident; a pointer before the last one starts a new pass. The bytes stay
    // readable: touching them again reads them anew.
    void release(const char* upTo);

private:
    void* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_released = 0;  // start of the pages scanned and not yet given back
};

// True when `bytes` start with a UTF-16 byte-order mark.
bool hasUtf16Mark(std::string_view bytes);
// `bytes` without a leading UTF-8 byte-order mark.
std::string_view withoutUtf8Mark(std::string_view bytes);

// Turns raw file bytes into UTF-8 text as readTextFile does.
std::string decodeText(std::string bytes);

// Splits at LF, CR LF or CR. A line end after the last line adds no line, so an empty
// text has no lines and "a\n" has one.
std::vector<std::string_view> splitLines(std::string_view text);

// Calls `onLine(line)` for every line of `text` (the rules of splitLines) until it
// returns false; returns the number of lines visited.
template <typename OnLine>
long forEachLine(std::string_view text, OnLine&& onLine);

}  // namespace pxc

#include <cstring>

namespace pxc {

template <typename OnLine>
long forEachLine(std::string_view text, OnLine&& onLine) {
    const char* p = text.data();
    const char* const end = p + text.size();
    long count = 0;
    // The next LF at or after p (end: none). It is searched for again only once p has
    // passed it, so a file with CR line ends is not searched to its end for every line.
    const char* nextLf = nullptr;
    while (p < end) {
        // memchr keeps the common LF case fast on large files; a CR before the LF
        // ends the line earlier (CR only) or belongs to it (CR LF).
        if (!nextLf || nextLf < p) {
            nextLf = static_cast<const char*>(std::memchr(p, '\n', end - p));
            if (!nextLf) nextLf = end;
        }
        const char* lf = nextLf < end ? nextLf : nullptr;
        const char* stop = lf ? lf : end;
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', stop - p));
        const char* lineEnd;
        const char* next;
        if (cr) {
            lineEnd = cr;
            next = (cr + 1 < end && cr[1] == '\n') ? cr + 2 : cr + 1;
        } else {
            lineEnd = stop;
            next = lf ? lf + 1 : end;
        }
        ++count;
        if (!onLine(std::string_view(p, lineEnd - p))) break;
        p = next;
    }
    return count;
}

}  // namespace pxc
