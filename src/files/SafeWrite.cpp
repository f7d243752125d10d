/*
 * Replaces a file's content by writing a temporary file in the target's folder and renaming it
 * over the target, so a failure before the rename leaves the old file untouched. Links are
 * resolved first, since a rename onto a link would replace the link itself. When no temporary file
 * can be made, an existing regular file is read into memory and overwritten, and that copy is
 * written back if a step fails.
 */
#include "files/SafeWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace pxc {

namespace {

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so adding "/" and a name always yields
// a usable path.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes at explicit offsets from 0, so it works wherever readAll or an earlier attempt left the
// file position.
bool writeAllAt(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool readAll(int fd, std::string& bytes) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

std::string followLinks(const std::string& path) {
    std::string current = path;
    // A loop of links ends here after as many steps as the system follows; opening the
    // path then fails with the system's own reason.
    for (int step = 0; step < 40; ++step) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        // One byte more than the reported length: a result that fills the buffer may be cut short
        // and is not followed. A reported size of 0 gives 256 bytes, enough for a target of 255.
        std::vector<char> target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return current;
        const std::string next(target.data(), static_cast<std::size_t>(n));
        // A relative target counts from the link's own folder: "/a/l" pointing to "b/c" becomes
        // "/a/b/c".
        current = (!next.empty() && next[0] == '/') ? next : folderOf(current) + "/" + next;
    }
    return current;
}

bool rewriteInPlace(const std::string& path, const std::string& text, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    std::string previous;
    if (!readAll(fd, previous)) {
        why = std::strerror(errno);
        ::close(fd);
        return false;
    }
    // Cut only after writing: 10 bytes over an old 25 leave 15 stale ones for ftruncate to remove.
    const bool ok = writeAllAt(fd, text) && ::ftruncate(fd, static_cast<off_t>(text.size())) == 0 &&
                    ::fsync(fd) == 0;
    if (!ok) {
        why = std::strerror(errno);
        // Put the previous content back as far as the disk allows.
        if (writeAllAt(fd, previous)) (void)::ftruncate(fd, static_cast<off_t>(previous.size()));
    }
    if (::close(fd) != 0 && ok) {
        why = std::strerror(errno);
        return false;
    }
    return ok;
}

bool replaceFileText(const std::string& path, const std::string& text, std::string& why) {
    if (path.empty()) {
        why = "no file name";
        return false;
    }
    const std::string target = followLinks(path);
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        why = "it is a folder";
        return false;
    }
    // Replacing a write-protected file would go around its protection.
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        why = std::strerror(errno);
        return false;
    }

    std::string tmp = folderOf(target) + "/.pxc-save-XXXXXX";
    // In the target's folder, because rename cannot cross file systems.
    const int fd = ::mkstemp(&tmp[0]);
    if (fd < 0) {
        why = std::strerror(errno);
        return exists && S_ISREG(st.st_mode) && rewriteInPlace(target, text, why);
    }
    // The umask can only be read by setting it. mkstemp makes the file 0600, so a new file gets
    // the usual mode here: 0644 under a mask of 022.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, exists ? (st.st_mode & 07777) : (0666 & ~mask));
    // Synced before the rename, so the name does not pass to content that has yet to reach the
    // disk.
    if (!writeAllAt(fd, text) || ::fsync(fd) != 0) {
        why = std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::close(fd) != 0 || std::rename(tmp.c_str(), target.c_str()) != 0) {
        why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace pxc
