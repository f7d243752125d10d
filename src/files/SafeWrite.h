#pragma once
// Replacing a file's whole content so that a failure leaves the previous file exactly
// as it was, and a symbolic link keeps pointing at the file it names.
#include <string>

namespace pxc {

// Writes `text` as the new content of `path`. A symbolic link is followed to its
// target, which is the file replaced. The text goes to a temporary file beside the
// target, which then takes the target's place in one step with the target's
// permission bits. When no temporary file can be created there (a folder the user
// may not write to), an existing writable target is rewritten in place instead.
// A folder or a write-protected file is refused. False with `why` (the reason, without
// the path) when nothing could be written; the previous content then stays.
bool replaceFileText(const std::string& path, const std::string& text, std::string& why);

// The file a path names once symbolic links are followed; the path itself when it is
// no link (or names no file yet).
std::string followLinks(const std::string& path);

// Rewrites an existing file in place (the fallback above); on a failure the previous
// content is written back.
bool rewriteInPlace(const std::string& path, const std::string& text, std::string& why);

}  // namespace pxc
