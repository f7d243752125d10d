/*
 * Turns away inputs that are not regular files and words the reason for the user. The two checks
 * by path use stat, which follows symbolic links and opens nothing; opening instead checks the
 * descriptor it has just obtained, so the file judged is the one that will be read, even if the
 * path is replaced meanwhile.
 */
#include "engine/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/EscapedText.h"

namespace pxc {

namespace {

std::string quoted(const std::string& path) { return "'" + escapeControlBytes(path) + "'"; }

std::string cannotOpen(const std::string& path, int error) {
    if (path.empty()) return "cannot open '': no file name given";
    return "cannot open " + quoted(path) + ": " + std::strerror(error);
}

// Empty for a regular file, else what the file is instead.
std::string kindProblem(const std::string& path, mode_t mode) {
    const char* kind = nullptr;
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "cannot read " + quoted(path) + ": it is a folder";
    if (S_ISCHR(mode)) kind = "a character device";
    else if (S_ISBLK(mode)) kind = "a block device";
    else if (S_ISFIFO(mode)) kind = "a FIFO (named pipe)";
    else if (S_ISSOCK(mode)) kind = "a socket";
    else kind = "a special file";
    return "cannot read " + quoted(path) + ": it is " + kind + ", not a regular file";
}

}  // namespace

std::string inputFileProblem(const std::string& path) {
    struct stat st {};
    // For an empty path stat is not called and errno holds an older value, but cannotOpen returns
    // its own text before using it.
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return cannotOpen(path, errno);
    return kindProblem(path, st.st_mode);
}

bool isSpecialFile(const std::string& path) {
    struct stat st {};
    // A path that stat cannot look up gives false, so a missing file does not count as special.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

int openInputFile(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = cannotOpen(path, ENOENT);
        return -1;
    }
    // Non-blocking, so a FIFO without a writer opens at once and is then refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = cannotOpen(path, errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // The message is built before the close, which may overwrite errno.
        error = "cannot read " + quoted(path) + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    // This also clears `error` for a regular file, whatever the caller left in it.
    error = kindProblem(path, st.st_mode);
    if (!error.empty()) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The caller owns the descriptor from here, back in blocking mode.
    return fd;
}

}  // namespace pxc
