#pragma once
// Reading a whole text file the way the desktop program's text files are read: the
// encoding is detected from a byte-order mark (UTF-8, UTF-16 LE/BE; none means UTF-8
// or plain 8-bit text, kept byte for byte) and lines may end in LF, CR LF or CR.
#include <string>
#include <string_view>
#include <vector>

#include "engine/MappedFile.h"
#include "engine/TextLines.h"

namespace pxc {

// Reads the file into `text` as UTF-8 (UTF-16 converted, a UTF-8 byte-order mark
// removed). False with a clear `error` when the file cannot be opened or read.
bool readTextFile(const std::string& path, std::string& text, std::string& error);

// The file's bytes as they are, for a reader that needs them as well as the text (see
// decodeText). False with a clear `error` as readTextFile.
bool readFileBytes(const std::string& path, std::string& bytes, std::string& error);

// True when `bytes` start with a UTF-16 byte-order mark.
bool hasUtf16Mark(std::string_view bytes);

// Turns raw file bytes into UTF-8 text as readTextFile does.
std::string decodeText(std::string bytes);

// Splits at LF, CR LF or CR. A line end after the last line adds no line, so an empty
// text has no lines and "a\n" has one.
std::vector<std::string_view> splitLines(std::string_view text);

}  // namespace pxc
