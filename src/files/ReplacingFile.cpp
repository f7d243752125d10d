#include "files/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pxc {

namespace {

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a symbolic link finally names; the path itself otherwise.
std::string resolvedTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

}  // namespace

ReplacingFile::~ReplacingFile() { discard(); }

bool ReplacingFile::fail(const std::string& why, std::string& error) {
    error = "cannot write '" + m_target + "': " + why;
    discard();
    return false;
}

bool ReplacingFile::open(const std::string& path, std::string& error) {
    discard();
    m_target = path;
    if (path.empty()) return fail("no file name", error);
    const std::string target = resolvedTarget(path);
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return fail("it is a folder", error);
    // Replacing a write-protected file would go around its protection.
    if (exists && ::access(target.c_str(), W_OK) != 0) return fail(std::strerror(errno), error);
    std::string temp = folderOf(target) + "/.pxc-part-XXXXXX";
    m_fd = ::mkstemp(&temp[0]);
    if (m_fd < 0) return fail(std::strerror(errno), error);
    m_temp = temp;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(m_fd, exists ? (st.st_mode & 07777) : (0666 & ~mask));
    m_target = target;
    return true;
}

bool ReplacingFile::write(std::string_view bytes, std::string& error) {
    if (m_fd < 0) return fail("the file is not open", error);
    while (!bytes.empty()) {
        const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n < 0 ? std::strerror(errno) : "nothing written", error);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool ReplacingFile::commit(std::string& error) {
    if (m_fd < 0) return fail("the file is not open", error);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 || std::rename(m_temp.c_str(), m_target.c_str()) != 0)
        return fail(std::strerror(errno), error);
    m_temp.clear();
    return true;
}

void ReplacingFile::discard() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_temp.empty()) ::unlink(m_temp.c_str());
    m_temp.clear();
}

bool replaceFileContents(const std::string& path, std::string_view bytes, std::string& error) {
    ReplacingFile file;
    return file.open(path, error) && file.write(bytes, error) && file.commit(error);
}

}  // namespace pxc
