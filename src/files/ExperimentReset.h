#pragma once
// Bringing an experiment file back to its 16 input lines: before a run appends to it,
// and after a run that was stopped or failed part-way left partial records.
#include <string>
#include <string_view>

namespace pxc {

// Where the input part of an experiment file ends.
struct InputPart {
    bool complete = false;     // the file has all 16 lines
    std::size_t end = 0;       // offset just after the 16th line and its line end
    bool lineEndMissing = false;  // the 16th line is the last and has no line end
    bool moreAfter = false;    // anything (records) follows the 16th line
};

// Scans raw file bytes; LF, CR LF and CR end lines.
InputPart scanInputPart(std::string_view bytes, int inputLines);

// True when something but blanks and line ends follows the input part: empty lines
// after a freshly saved file are no results.
bool holdsRecords(std::string_view bytes, const InputPart& part);

// Makes the file end right after its input lines, with a line end: drops what follows
// and adds a missing line end. The new content replaces the file in one step
// (temporary file beside it, then rename), keeping its permissions. False with
// `error` set on failure; the file is then unchanged.
bool resetToInputPart(const std::string& path, int inputLines, std::string& error);

// The same when the file's bytes have just been read (and the file is locked).
bool resetToInputPart(const std::string& path, std::string bytes, int inputLines, std::string& error);

}  // namespace pxc
