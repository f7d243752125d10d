/*
 * Turns neighbour lists into the text of a neighbour-graph file and back. Reading runs from
 * readGraphFile, which maps the bytes, through readGraphText to readHeader and then to
 * readPointLine for each point. One LineCursor hands out the lines along the way and supplies the
 * line numbers for messages, while a single GraphFileRead collects header, lists and error; the
 * first failed check ends the reading. The header has to come first because its points and k
 * decide what a point line must look like. A writer puts out graphFileHeaderText once and then
 * appendGraphLine for points 0, 1, 2 and so on.
 */
#include "engine/NeighbourGraphFile.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <algorithm>

#include "engine/EscapedText.h"
#include "engine/InputFile.h"
#include "engine/MappedFile.h"
#include "engine/TextFormat.h"
#include "engine/TextLines.h"

namespace pxc {

namespace {

// A header's metric must equal one of these byte for byte, so "Euclidean" with a capital is
// refused.
const char* const kMetrics[] = {"euclidean", "manhattan", "chebyshev", "cosine", "correlation"};

// Reads the text line by line, counting lines from 1.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) {}
    bool atEnd() const { return at_ >= text_.size(); }
    long long lineNumber() const { return line_; }
    // The next line without its line end (LF or CR LF); false at the end of the text.
    bool next(std::string_view& line) {
        // A line end closes a line and does not open another: "a\n" is one line, not two.
        if (atEnd()) return false;
        const std::size_t end = text_.find('\n', at_);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
        line = text_.substr(at_, stop - at_);
        // Drops one CR at most. In "ab\r\ncd" the LF is at 3, so the line "ab\r" becomes "ab", and
        // the next line starts at 4.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        at_ = end == std::string_view::npos ? text_.size() : end + 1;
        ++line_;
        return true;
    }

private:
    // A view of the caller's bytes: the lines handed out point into them and are valid only as
    // long as they are.
    std::string_view text_;
    std::size_t at_ = 0;
    // Number of the line last handed out, 0 before the first; a failing next leaves it alone, so
    // the missing line is lineNumber() + 1.
    long long line_ = 0;
};

// Returns false so that a check can record its message and leave its function in one statement.
bool fail(GraphFileRead& read, long long line, const std::string& why) {
    read.ok = false;
    read.error = "line " + std::to_string(line) + ": " + why;
    return false;
}

std::string excerpt(std::string_view text) { return quotedExcerpt(std::string(text)); }

// A header line "key value"; the value is the rest of the line after one blank.
bool headerValue(LineCursor& lines, const char* key, std::string_view& value, GraphFileRead& read) {
    std::string_view line;
    if (!lines.next(line))
        return fail(read, lines.lineNumber() + 1, std::string("the file ends before the header line '") + key + " ...'");
    const std::string_view prefix(key);
    // The length test comes first because line[prefix.size()] is read afterwards. Asking for the
    // blank keeps a longer key from passing as this one. "points 500" gives "500"; "source " gives
    // an empty value, and "source" without the blank is refused.
    if (line.size() <= prefix.size() || line.substr(0, prefix.size()) != prefix || line[prefix.size()] != ' ')
        return fail(read, lines.lineNumber(), std::string("expected '") + key + " ...', found " + excerpt(line));
    value = line.substr(prefix.size() + 1);
    return true;
}

// True only if the entire text is the number: from_chars skips no leading blanks, takes no plus
// sign and reports overflow, and ptr == end refuses a rest as in "12x".
template <typename Number>
bool wholeNumber(std::string_view text, Number& value) {
    const char* const end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Takes the lines in one fixed order, the one graphFileHeaderText writes; a change to either
// function needs the same change in the other.
bool readHeader(LineCursor& lines, GraphFileRead& read) {
    GraphFileHeader& header = read.header;
    std::string_view first;
    if (!lines.next(first) || first != kGraphFileFirstLine)
        return fail(read, 1, std::string("expected '") + kGraphFileFirstLine + "': not a neighbour-graph file");
    std::string_view value;
    if (!headerValue(lines, "format", value, read)) return false;
    if (!wholeNumber(value, header.format) || header.format != kGraphFileFormat)
        return fail(read, lines.lineNumber(),
                    "format " + excerpt(value) + " is not one this program reads (" + std::to_string(kGraphFileFormat) + ")");
    if (!headerValue(lines, "points", value, read)) return false;
    // The upper limit lies below the largest 32-bit int, so the cast of points to int in
    // readGraphText loses nothing.
    if (!wholeNumber(value, header.points) || header.points < 2 || header.points > 2000000000)
        return fail(read, lines.lineNumber(), "points " + excerpt(value) + " is not a number of points (2 or more)");
    if (!headerValue(lines, "neighbours", value, read)) return false;
    // A point is never its own neighbour, so 5 points allow k = 4 at most. This relies on points
    // having been read already.
    if (!wholeNumber(value, header.k) || header.k < 1 || header.k >= header.points)
        return fail(read, lines.lineNumber(),
                    "neighbours " + excerpt(value) + " is not a number from 1 to points - 1");
    if (!headerValue(lines, "metric", value, read)) return false;
    bool known = false;
    for (const char* metric : kMetrics) known = known || value == metric;
    if (!known) return fail(read, lines.lineNumber(), "unknown metric " + excerpt(value));
    header.metric = std::string(value);
    if (!headerValue(lines, "standardized", value, read)) return false;
    if (value != "yes" && value != "no")
        return fail(read, lines.lineNumber(), "standardized " + excerpt(value) + " is neither 'yes' nor 'no'");
    header.standardized = value == "yes";
    if (!headerValue(lines, "columns", value, read)) return false;
    // Kept as it stands in the file, with any escapes left in place.
    header.columns = std::string(value);
    if (!headerValue(lines, "search", value, read)) return false;
    if (value != "exact" && value != "approximate")
        return fail(read, lines.lineNumber(), "search " + excerpt(value) + " is neither 'exact' nor 'approximate'");
    header.search = std::string(value);
    if (!headerValue(lines, "source", value, read)) return false;
    header.source = std::string(value);
    return true;
}

// One point's line: k pairs "neighbour distance".
bool readPointLine(std::string_view line, long long lineNumber, int p, int keep, GraphFileRead& read,
                   std::vector<int>& seen) {
    // Checks all k pairs, even those beyond keep, so a damaged tail of a line is found although
    // its neighbours are not stored.
    const GraphFileHeader& header = read.header;
    const char* at = line.data();
    const char* const end = line.data() + line.size();
    seen.clear();
    double previous = 0.0;
    for (int rank = 0; rank < header.k; ++rank) {
        const std::string position = "neighbour " + std::to_string(rank + 1);
        // Exactly one blank separates pairs: a second one is left for from_chars, which does not
        // skip it and fails.
        if (rank > 0) {
            if (at == end || *at != ' ')
                return fail(read, lineNumber, "expected " + std::to_string(header.k) + " neighbours, found " +
                                                  std::to_string(rank));
            ++at;
        }
        // Wider than int, so a number just too large for an int still parses and gets the range
        // message below.
        long long q = 0;
        const auto number = std::from_chars(at, end, q);
        if (number.ec != std::errc() || number.ptr == at)
            return fail(read, lineNumber,
                        at == end ? "expected " + std::to_string(header.k) + " neighbours, found " + std::to_string(rank)
                                  : position + ": expected a point number, found " +
                                        excerpt(std::string_view(at, std::min<std::size_t>(end - at, 24))));
        // Numbers in the file start at 1 while p starts at 0, so the line's own point is p + 1.
        if (q < 1 || q > header.points || q == p + 1)
            return fail(read, lineNumber,
                        position + ": " + std::to_string(q) +
                            (q == p + 1 ? " is the line's own point" : " is not a point number from 1 to " +
                                                                         std::to_string(header.points)));
        if (std::find(seen.begin(), seen.end(), static_cast<int>(q)) != seen.end())
            return fail(read, lineNumber, position + ": point " + std::to_string(q) + " is listed twice");
        seen.push_back(static_cast<int>(q));
        at = number.ptr;
        if (at == end || *at != ' ') return fail(read, lineNumber, position + ": its distance is missing");
        ++at;
        const char* stop = at;
        while (stop < end && *stop != ' ') ++stop;
        const std::string_view text(at, static_cast<std::size_t>(stop - at));
        double d = 0;
        // The general format accepts both "0.001" and "1e-3". It also accepts "inf" and "nan",
        // hence the isfinite test.
        const auto value = std::from_chars(at, stop, d, std::chars_format::general);
        if (value.ptr != stop || value.ec != std::errc() || !std::isfinite(d) || d < 0 || text.empty())
            return fail(read, lineNumber, position + ": " + excerpt(text) + " is not a finite distance >= 0");
        // Equal distances may follow one another; only a decrease is an error.
        if (rank > 0 && d < previous)
            return fail(read, lineNumber, position + ": distance " + excerpt(text) + " is below the one before it");
        previous = d;
        at = stop;
        if (rank < keep) {
            // Rows are packed by keep, not by the file's k: with keep = 3, rank 1 of point 2 goes
            // to slot 2 * 3 + 1 = 7.
            const std::size_t slot = static_cast<std::size_t>(p) * keep + rank;
            read.lists.index[slot] = static_cast<int>(q - 1);
            read.lists.distance[slot] = d;
        }
    }
    // Even a single blank after the last pair ends here.
    if (at != end)
        return fail(read, lineNumber, "more than " + std::to_string(header.k) + " neighbours, or text after them: " +
                                          excerpt(std::string_view(at, std::min<std::size_t>(end - at, 24))));
    return true;
}

void appendShortest(std::string& out, double value) {
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so to_chars cannot run out of room.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace

bool startsAsGraphFile(std::string_view head) {
    head = withoutUtf8Mark(head);
    const std::string_view first(kGraphFileFirstLine);
    if (head.substr(0, first.size()) != first) return false;
    head.remove_prefix(first.size());
    // The first line must end here or the bytes must stop; a longer word such as "graphs" does not
    // match.
    return head.empty() || head[0] == '\n' || head[0] == '\r';
}

bool isGraphFile(const std::string& path) {
    std::string error;
    const int fd = openInputFile(path, error);
    if (fd < 0) return false;
    // Room enough for the byte-order mark (3 bytes), the first line (19) and its line end.
    char head[64];
    const ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    return n > 0 && startsAsGraphFile(std::string_view(head, static_cast<std::size_t>(n)));
}

std::string graphFileHeaderText(const GraphFileHeader& header) {
    std::string text = std::string(kGraphFileFirstLine) + "\n";
    text += "format " + std::to_string(header.format) + "\n";
    text += "points " + std::to_string(header.points) + "\n";
    text += "neighbours " + std::to_string(header.k) + "\n";
    text += "metric " + header.metric + "\n";
    text += std::string("standardized ") + (header.standardized ? "yes" : "no") + "\n";
    // Escaped because a line break inside the value would split the header line and shift all
    // later ones.
    text += "columns " + escapeControlBytes(header.columns) + "\n";
    text += "search " + header.search + "\n";
    text += "source " + escapeControlBytes(header.source) + "\n";
    return text;
}

// Point numbers go from 0-based to 1-based here. Neighbours 2 and 0 at distances 0.5 and 1.25 give
// "3 0.5 1 1.25".
void appendGraphLine(std::string& out, const NeighbourLists& lists, int p) {
    for (int rank = 0; rank < lists.k; ++rank) {
        if (rank > 0) out += ' ';
        appendInteger(out, lists.neighbour(p, rank) + 1);
        out += ' ';
        appendShortest(out, lists.distanceTo(p, rank));
    }
    out += '\n';
}

GraphFileRead readGraphText(std::string_view text, const GraphReadSettings& settings) {
    GraphFileRead read;
    LineCursor lines(withoutUtf8Mark(text));
    if (!readHeader(lines, read)) return read;
    if (settings.knear > read.header.k) {
        fail(read, 4, "the file holds " + std::to_string(read.header.k) + " neighbours per point, fewer than the " +
                          std::to_string(settings.knear) + " the experiment asks for ('k nearest neighbors')");
        return read;
    }
    // Holds for the header alone so far; fail sets it back to false if a point line is refused.
    read.ok = true;
    if (settings.headerOnly) return read;
    const int n = static_cast<int>(read.header.points);
    const int keep = settings.knear > 0 ? settings.knear : read.header.k;
    read.lists.points = n;
    read.lists.k = keep;
    read.lists.index.assign(static_cast<std::size_t>(n) * keep, 0);
    read.lists.distance.assign(static_cast<std::size_t>(n) * keep, 0.0);
    std::vector<int> seen;
    std::string_view line;
    for (int p = 0; p < n; ++p) {
        if (!lines.next(line)) {
            fail(read, lines.lineNumber() + 1,
                 "the file ends after " + std::to_string(p) + " of its " + std::to_string(n) + " points (cut short?)");
            // Empties the lists on failure, so that no half-filled rows, zeros included, reach the
            // caller.
            read.lists = NeighbourLists();
            return read;
        }
        if (!readPointLine(line, lines.lineNumber(), p, keep, read, seen)) {
            read.lists = NeighbourLists();
            return read;
        }
    }
    // Any further line is an error, an empty one too; the LF that ends the last point's line does
    // not count as one.
    if (lines.next(line)) {
        fail(read, lines.lineNumber(), "more lines than the " + std::to_string(n) + " points of the header");
        read.lists = NeighbourLists();
    }
    return read;
}

GraphFileRead readGraphFile(const std::string& path, const GraphReadSettings& settings) {
    MappedFile file;
    GraphFileRead read;
    if (!file.open(path, read.error)) return read;
    read = readGraphText(file.bytes(), settings);
    // Asked only after parsing, since a change at any moment before could have mixed old and new
    // bytes. The result is then dropped whether it looked good or bad, as its error might describe
    // bytes that no longer exist.
    if (file.changed()) {
        read = GraphFileRead();
        read.changed = true;
        read.error = kFileChangedWhileRead;
    }
    return read;
}

}  // namespace pxc
