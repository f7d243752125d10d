/*
 * Cuts the extension from a path by its text alone, and compares two paths through the file
 * system.
 */
#include "files/PathNames.h"

#include <sys/stat.h>

namespace pxc {

std::string pathWithoutExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // The last dot may belong to a directory: in "/d.x/points" it is at 2, before nameStart 5, so
    // nothing is cut.
    const std::size_t dot = path.rfind('.');
    // A leading dot starts a hidden name, not an extension.
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    return path.substr(0, hasExtension ? dot : path.size());
}

bool isSameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    // A path that stat cannot resolve makes the answer false, even when both texts are equal.
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace pxc
