#pragma once
// Writing a file so that it appears whole or not at all: the bytes go to a temporary
// file beside the target, which replaces the target in one rename when complete.
// A failure, or an object destroyed before commit(), leaves the target as it was.
#include <string>
#include <string_view>

namespace pxc {

class ReplacingFile {
public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();

    // Creates the temporary file. A target that is a symbolic link has the file it
    // names replaced; an existing target keeps its permissions. False with a clear
    // `error` (naming the target) when the folder cannot take the file, the target is
    // a folder, or the target is write-protected.
    bool open(const std::string& path, std::string& error);
    // False with a clear `error` when the bytes cannot be written.
    bool write(std::string_view bytes, std::string& error);
    // Closes the temporary file and renames it over the target.
    bool commit(std::string& error);
    // Removes the temporary file; the target stays as it was.
    void discard();

private:
    bool fail(const std::string& why, std::string& error);

    std::string m_target;
    std::string m_temp;
    int m_fd = -1;
};

// Writes `bytes` to `path` through a ReplacingFile.
bool replaceFileContents(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace pxc
