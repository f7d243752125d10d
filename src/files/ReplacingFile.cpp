#include "files/ReplacingFile.h"

#include <fcntl.h>
#include <sys/random.h>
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

std::string partPattern(const std::string& folder) { return folder + "/.pxc-part-XXXXXX"; }

// The pattern's Xs replaced by letters and digits drawn at random.
std::string drawnName(std::string name) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char drawn[6] = {};
    if (::getrandom(drawn, sizeof drawn, 0) != static_cast<ssize_t>(sizeof drawn)) {
        static unsigned counter = 0;
        const unsigned mix = static_cast<unsigned>(::getpid()) * 2654435761u + ++counter * 40503u;
        for (std::size_t i = 0; i < sizeof drawn; ++i) drawn[i] = static_cast<unsigned char>(mix >> (4 * i));
    }
    for (std::size_t i = 0; i < sizeof drawn; ++i) name[name.size() - 6 + i] = kLetters[drawn[i] % 62];
    return name;
}

// Gives the unnamed file `fd` a fresh name from `pattern`: the name, or empty with
// errno set. Through /proc, which needs no privilege, else straight from the
// descriptor, which needs one.
std::string linkUnnamed(int fd, const std::string& pattern) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = drawnName(pattern);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return name;
        if (errno == EEXIST) continue;
        if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return name;
        if (errno == EEXIST) continue;
        return "";
    }
    errno = EEXIST;
    return "";
}

// Copies the whole content of `from` to the end of `to`.
bool copyAll(int from, int to) {
    char buffer[1 << 16];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(from, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!writeAll(to, std::string_view(buffer, static_cast<std::size_t>(n)))) return false;
        at += n;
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
    const std::string folder = folderOf(m_target);
    // An unnamed file first, where the file system makes one: nothing of it is left
    // to see whatever ends the process, even SIGKILL. It gets its name at commit().
    m_fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (m_fd < 0 && !makeNamedTemp(folder)) {
        // A folder the user may not add files to can still hold a file they may write.
        if (exists && S_ISREG(st.st_mode)) {
            m_inPlace = true;
            return true;
        }
        return fail(std::strerror(errno), error);
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    m_mode = exists ? (st.st_mode & 07777) : (0666 & ~mask);
    ::fchmod(m_fd, m_mode);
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
    if (m_temp.empty() && !nameUnnamed()) return fail(std::strerror(errno), error);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 || std::rename(m_temp.c_str(), m_target.c_str()) != 0)
        return fail(std::strerror(errno), error);
    m_temp.clear();
    m_removal.disarm();
    return true;
}

bool ReplacingFile::makeNamedTemp(const std::string& folder) {
    std::string temp = partPattern(folder);
    EndingSignalsHeld held;
    const int fd = ::mkostemp(&temp[0], O_CLOEXEC);
    if (fd < 0) return false;
    m_fd = fd;
    m_temp = temp;
    m_removal.arm(m_temp);
    return true;
}

bool ReplacingFile::nameUnnamed() {
    const std::string pattern = partPattern(folderOf(m_target));
    {
        EndingSignalsHeld held;
        m_temp = linkUnnamed(m_fd, pattern);
        if (!m_temp.empty()) m_removal.arm(m_temp);
    }
    if (!m_temp.empty()) return true;
    // No way to name it: its bytes go to a named file instead.
    const int unnamed = m_fd;
    m_fd = -1;
    const std::string folder = folderOf(m_target);
    const bool copied = makeNamedTemp(folder) && copyAll(unnamed, m_fd) && ::fsync(m_fd) == 0;
    const int saved = errno;
    ::close(unnamed);
    errno = saved;
    if (copied) ::fchmod(m_fd, m_mode);
    return copied;
}

void ReplacingFile::discard() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_temp.empty()) ::unlink(m_temp.c_str());
    m_temp.clear();
    m_removal.disarm();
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
