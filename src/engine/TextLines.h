#pragma once
// Lines of text as every reader of this program splits them: a line ends at LF, CR LF
// or CR; a line end after the last line adds no line, so an empty text has no lines
// and "a\n" has one.
#include <cstring>
#include <string_view>
#include <vector>

namespace pxc {

// `bytes` without a leading UTF-8 byte-order mark.
inline std::string_view withoutUtf8Mark(std::string_view bytes) {
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return bytes;
}

// Calls `onLine(line)` for every line of `text` until it returns false; returns the
// number of lines visited.
template <typename OnLine>
long forEachLine(std::string_view text, OnLine&& onLine) {
    const char* p = text.data();
    const char* const end = p + text.size();
    long count = 0;
    // The next LF and the next CR at or after p (end: none). Each is searched for again
    // only once p has passed it, so a file with CR line ends is not searched to its end
    // for every line, nor a file without CR for a CR on every line.
    const char* nextLf = nullptr;
    const char* nextCr = nullptr;
    while (p < end) {
        // memchr keeps the common LF case fast on large files; a CR before the LF
        // ends the line earlier (CR only) or belongs to it (CR LF).
        if (!nextLf || nextLf < p) {
            nextLf = static_cast<const char*>(std::memchr(p, '\n', end - p));
            if (!nextLf) nextLf = end;
        }
        if (!nextCr || nextCr < p) {
            nextCr = static_cast<const char*>(std::memchr(p, '\r', end - p));
            if (!nextCr) nextCr = end;
        }
        const char* lf = nextLf < end ? nextLf : nullptr;
        const char* stop = lf ? lf : end;
        const char* cr = nextCr < stop ? nextCr : nullptr;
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

// Splits `text` into at most `parts` consecutive pieces of about equal size, each
// ending after a line end (the last at the end of the text), so every line lies whole
// in one piece and the pieces' lines in order are the lines of the text.
std::vector<std::string_view> splitAtLineEnds(std::string_view text, int parts);

}  // namespace pxc
