#pragma once
// Text from a file or the command line shown in a message: control bytes (a NUL, a
// tab, an escape sequence) would vanish, cut the message or act on the terminal, so
// they are shown escaped.
#include <string>
#include <string_view>

namespace pxc {

// `text` with every control byte written as an escape: \t, \n, \r, other bytes below
// 0x20 and DEL as \xHH. Everything else, UTF-8 included, is kept as it is.
std::string escapeControlBytes(std::string_view text);

// A message of several lines (the engine's texts may hold line ends of their own): as
// above, but a line end stays a line end.
std::string escapeControlBytesKeepingLines(std::string_view text);

// A value from a file quoted in a message: in single quotes, control bytes and bytes
// that are no UTF-8 character escaped as above, and a long value cut to its first
// characters, so one huge field cannot make the message huge: "'abc'", or
// "'<first 40 characters>...' (100000000 bytes)".
std::string quotedExcerpt(std::string_view text);

}  // namespace pxc
