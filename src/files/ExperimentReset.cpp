#include "files/ExperimentReset.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace pxc {

InputPart scanInputPart(std::string_view bytes, int inputLines) {
    InputPart part;
    std::size_t pos = 0;
    int lines = 0;
    while (lines < inputLines && pos < bytes.size()) {
        const std::size_t stop = bytes.find_first_of("\r\n", pos);
        ++lines;
        if (stop == std::string_view::npos) {
            pos = bytes.size();
            part.lineEndMissing = true;
            break;
        }
        pos = stop + 1;
        if (bytes[stop] == '\r' && pos < bytes.size() && bytes[pos] == '\n') ++pos;
    }
    part.complete = lines == inputLines;
    part.end = pos;
    part.moreAfter = pos < bytes.size();
    return part;
}

bool resetToInputPart(const std::string& path, int inputLines, std::string& error) {
    const auto fail = [&](const std::string& why) {
        error = "cannot rewrite the experiment file " + path + ": " + why;
        return false;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(std::strerror(errno));
    std::ostringstream content;
    content << in.rdbuf();
    std::string bytes = content.str();
    const InputPart part = scanInputPart(bytes, inputLines);
    if (!part.complete) return fail("it has fewer than " + std::to_string(inputLines) + " lines");
    if (!part.moreAfter && !part.lineEndMissing) return true;  // nothing to do
    bytes.resize(part.end);
    if (part.lineEndMissing) bytes += '\n';

    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return fail(std::strerror(errno));
    // Replacing a write-protected file would go around its protection.
    if (::access(path.c_str(), W_OK) != 0) return fail(std::strerror(errno));
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    std::string tmp = folder + (slash == std::string::npos ? "/" : "") + ".pxc-run-XXXXXX";
    const int fd = ::mkstemp(&tmp[0]);
    if (fd < 0) return fail(std::strerror(errno));
    ::fchmod(fd, st.st_mode & 07777);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const bool ok = written == bytes.size() && ::fsync(fd) == 0;
    const std::string why = std::strerror(errno);
    if (::close(fd) != 0 || !ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return fail(ok ? std::strerror(errno) : why);
    }
    return true;
}

}  // namespace pxc
