#pragma once
// Writing a file so that it appears whole or not at all: the bytes go to a temporary
// file beside the target, which replaces the target in one rename when complete. The
// temporary file is unnamed where the file system allows (nothing is left of it,
// whatever ends the process) and named .pxc-part-XXXXXX only from commit() to the
// rename; elsewhere it is named from the start, and a signal that ends the process
// removes it first.
// A symbolic link is followed to the file it names, which is the file replaced, so
// the link keeps pointing at it. A failure, or an object destroyed before commit(),
// leaves the target as it was.
#include <sys/types.h>

#include <string>
#include <string_view>

#include "files/RemovalOnSignal.h"

namespace pxc {

class ReplacingFile {
public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();

    // Makes the temporary file beside the target; an existing target keeps its
    // permission bits. When the folder takes no new file but the target exists and
    // may be written, the bytes are collected and the target is rewritten in place at
    // commit() instead. False with a clear `error` (naming `path`) when the target is
    // a folder or write-protected, or nothing can be written there.
    bool open(const std::string& path, std::string& error);
    // False with a clear `error` when the bytes cannot be written.
    bool write(std::string_view bytes, std::string& error);
    // Puts the bytes in the target's place.
    bool commit(std::string& error);
    // Removes the temporary file; the target stays as it was.
    void discard();

    // The reason of the last failure, without the path.
    const std::string& why() const { return m_why; }

private:
    bool fail(const std::string& why, std::string& error);
    // A named temporary file in `folder`; false with errno set.
    bool makeNamedTemp(const std::string& folder);
    // Names the unnamed temporary file for the rename; false with errno set.
    bool nameUnnamed();

    std::string m_path;    // as the caller named it, for messages
    std::string m_target;  // the file replaced, links followed
    std::string m_temp;  // the temporary file's name; empty while it has none
    int m_fd = -1;
    mode_t m_mode = 0600;  // the permission bits the target gets
    RemovalOnSignal m_removal;
    bool m_inPlace = false;
    std::string m_inPlaceBytes;  // what the in-place rewrite writes at commit()
    std::string m_why;
};

// Writes `text` as the whole new content of `path` through a ReplacingFile. False with
// `why` (the reason, without the path) when it could not; the previous content stays.
bool replaceFileText(const std::string& path, std::string_view text, std::string& why);
// The same with a message that names the file: "cannot write '<path>': <reason>".
bool replaceFileContents(const std::string& path, std::string_view bytes, std::string& error);

// The file a path names once symbolic links are followed; the path itself when it is
// no link (or names no file yet).
std::string followLinks(const std::string& path);

// Rewrites an existing file in place (the fallback above); on a failure the previous
// content is written back as far as the disk allows.
bool rewriteInPlace(const std::string& path, std::string_view text, std::string& why);

}  // namespace pxc
