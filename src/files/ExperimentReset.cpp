/*
 * Cuts an experiment file back to its first input lines by finding their end in the raw bytes and
 * replacing the file only when something has to change. Both forms of resetToInputPart end in the
 * one that takes bytes, which relies on scanInputPart for the place of the cut. holdsRecords uses
 * the same scan result, so it must be given the bytes that were scanned.
 */
#include "files/ExperimentReset.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "files/ReplacingFile.h"

namespace pxc {

namespace {

bool cannotRewrite(const std::string& path, const std::string& why, std::string& error) {
    error = "cannot rewrite the experiment file " + path + ": " + why;
    return false;
}

}  // namespace

InputPart scanInputPart(std::string_view bytes, int inputLines) {
    InputPart part;
    std::size_t pos = 0;
    int lines = 0;
    // With two input lines, "a\r\nb" gives end 4, complete and lineEndMissing: the CR LF pair
    // counts once, and the unended "b" still counts as a line.
    while (lines < inputLines && pos < bytes.size()) {
        const std::size_t stop = bytes.find_first_of("\r\n", pos);
        ++lines;
        if (stop == std::string_view::npos) {
            pos = bytes.size();
            part.lineEndMissing = true;
            break;
        }
        pos = stop + 1;
        if (bytes[stop] == '\r' && pos < bytes.size() && bytes[pos] == '\n') ++pos;
    }
    part.complete = lines == inputLines;
    part.end = pos;
    part.moreAfter = pos < bytes.size();
    return part;
}

bool holdsRecords(std::string_view bytes, const InputPart& part) {
    return part.moreAfter && bytes.find_first_not_of(" \t\r\n", part.end) != std::string_view::npos;
}

bool resetToInputPart(const std::string& path, int inputLines, std::string& error) {
    const auto fail = [&](const std::string& why) { return cannotRewrite(path, why, error); };
    std::ifstream in(followLinks(path), std::ios::binary);
    if (!in) return fail(std::strerror(errno));
    std::ostringstream content;
    content << in.rdbuf();
    return resetToInputPart(path, content.str(), inputLines, error);
}

bool resetToInputPart(const std::string& path, std::string bytes, int inputLines, std::string& error) {
    const auto fail = [&](const std::string& why) { return cannotRewrite(path, why, error); };
    const InputPart part = scanInputPart(bytes, inputLines);
    // Tested first, because a file that is too short can also have lineEndMissing set and must not
    // be cut or extended.
    if (!part.complete) return fail("it has fewer than " + std::to_string(inputLines) + " lines");
    if (!part.moreAfter && !part.lineEndMissing) return true;  // nothing to do
    bytes.resize(part.end);
    if (part.lineEndMissing) bytes += '\n';

    std::string why;
    if (!replaceFileText(path, bytes, why)) return fail(why);
    return true;
}

}  // namespace pxc
