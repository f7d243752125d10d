#pragma once
// Inputs (distance matrix, experiment file, table of points) are read only from regular
// files or symbolic links to one: a device such as /dev/zero never ends, and a FIFO
// blocks its reader until another program writes to it.
#include <string>

namespace pxc {

// Why `path` cannot be read as an input, e.g. "cannot read 'x': it is a FIFO (named
// pipe), not a regular file"; empty when it is a regular file. Looks at the file
// without opening it, so a FIFO never blocks. The path is shown escaped.
std::string inputFileProblem(const std::string& path);

// True when `path` names something that exists but is neither a regular file nor a
// folder: a device, FIFO or socket.
bool isSpecialFile(const std::string& path);

// Opens a regular file for reading: the descriptor, or -1 with `error` as above. A
// FIFO is refused without waiting for a writer.
int openInputFile(const std::string& path, std::string& error);

}  // namespace pxc
