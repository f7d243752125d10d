#include "files/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace pxc {

namespace {

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAllAt(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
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

// errno's text; a short write that set no errno still gets a reason.
std::string systemReason() { return errno != 0 ? std::strerror(errno) : "nothing written"; }

}  // namespace

std::string followLinks(const std::string& path) {
    std::string current = path;
    // A loop of links ends here after as many steps as the system follows; opening the
    // path then fails with the system's own reason.
    for (int step = 0; step < 40; ++step) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        std::vector<char> target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return current;
        const std::string next(target.data(), static_cast<std::size_t>(n));
        current = (!next.empty() && next[0] == '/') ? next : folderOf(current) + "/" + next;
    }
    return current;
}

bool rewriteInPlace(const std::string& path, std::string_view text, std::string& why) {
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
    errno = 0;
    const bool ok = writeAllAt(fd, text) && ::ftruncate(fd, static_cast<off_t>(text.size())) == 0 &&
                    ::fsync(fd) == 0;
    if (!ok) {
        why = systemReason();
        // Put the previous content back as far as the disk allows.
        if (writeAllAt(fd, previous)) (void)::ftruncate(fd, static_cast<off_t>(previous.size()));
    }
    if (::close(fd) != 0 && ok) {
        why = std::strerror(errno);
        return false;
    }
    return ok;
}

ReplacingFile::~ReplacingFile() { discard(); }

bool ReplacingFile::fail(const std::string& why, std::string& error) {
    m_why = why;
    error = "cannot write '" + m_path + "': " + why;
    discard();
    return false;
}

bool ReplacingFile::open(const std::string& path, std::string& error) {
    discard();
    m_path = path;
    m_why.clear();
    if (path.empty()) return fail("no file name", error);
    m_target = followLinks(path);
    struct stat st {};
    const bool exists = ::stat(m_target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return fail("it is a folder", error);
    // Replacing a write-protected file would go around its protection.
    if (exists && ::access(m_target.c_str(), W_OK) != 0) return fail(std::strerror(errno), error);
    std::string temp = folderOf(m_target) + "/.pxc-part-XXXXXX";
    m_fd = ::mkstemp(&temp[0]);
    if (m_fd < 0) {
        // A folder the user may not add files to can still hold a file they may write.
        if (exists && S_ISREG(st.st_mode)) {
            m_inPlace = true;
            return true;
        }
        return fail(std::strerror(errno), error);
    }
    m_temp = temp;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(m_fd, exists ? (st.st_mode & 07777) : (0666 & ~mask));
    return true;
}

bool ReplacingFile::write(std::string_view bytes, std::string& error) {
    if (m_inPlace) {
        m_inPlaceBytes.append(bytes);
        return true;
    }
    if (m_fd < 0) return fail("the file is not open", error);
    errno = 0;
    if (!writeAll(m_fd, bytes)) return fail(systemReason(), error);
    return true;
}

bool ReplacingFile::commit(std::string& error) {
    if (m_inPlace) {
        std::string why;
        if (!rewriteInPlace(m_target, m_inPlaceBytes, why)) return fail(why, error);
        discard();
        return true;
    }
    if (m_fd < 0) return fail("the file is not open", error);
    // On the disk before the rename, so a crash cannot leave an empty target.
    if (::fsync(m_fd) != 0) return fail(std::strerror(errno), error);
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
    m_inPlace = false;
    m_inPlaceBytes.clear();
    m_inPlaceBytes.shrink_to_fit();
}

bool replaceFileText(const std::string& path, std::string_view text, std::string& why) {
    ReplacingFile file;
    std::string error;
    if (file.open(path, error) && file.write(text, error) && file.commit(error)) return true;
    why = file.why();
    return false;
}

bool replaceFileContents(const std::string& path, std::string_view bytes, std::string& error) {
    ReplacingFile file;
    return file.open(path, error) && file.write(bytes, error) && file.commit(error);
}

}  // namespace pxc
