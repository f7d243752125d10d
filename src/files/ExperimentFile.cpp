#include "files/ExperimentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/EscapedText.h"
#include "files/TextFile.h"

namespace pxc {

const char* const kMethodSpmc = "Superparamagnetic Clustering";
const char* const kMethodSc = "Sequential Clustering";
const char* const kHeaderSpmc = "[Results 1]";
const char* const kHeaderSc = "[Results]";

namespace {

// Lines 0..14 are what the main window needs to restore an experiment.
constexpr std::size_t kNeededLines = 15;

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string experimentFileText(const ExperimentInput& input) {
    std::string text = "[Input]\n";
    for (const std::string& value : input.params) text += value + "\n";
    text += "[Matrix]\n";
    text += input.matrixPath + "\n";
    switch (input.method) {
        case Method::Superparamagnetic:
            text += std::string(kMethodSpmc) + "\n" + kHeaderSpmc + "\n";
            break;
        case Method::Sequential:
            text += std::string(kMethodSc) + "\n" + kHeaderSc + "\n";
            break;
        case Method::None:
            break;
    }
    return text;
}

bool writeExperimentFile(const std::string& path, const ExperimentInput& input,
                         std::string& error) {
    const auto fail = [&](const std::string& what) {
        error = "The experiment file '" + escapeControlBytes(path) + "' cannot be written: " + what;
        return false;
    };
    if (path.empty()) return fail("no file name");
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return fail("it is a folder");
    // Replacing a write-protected file would go around its protection.
    if (exists && ::access(path.c_str(), W_OK) != 0) return fail(std::strerror(errno));

    // The text goes to a temporary file beside the target, which then replaces the
    // target in one step: a failure never leaves a half-written experiment.
    std::string tmp = folderOf(path) + "/.pxc-experiment-XXXXXX";
    const int fd = ::mkstemp(&tmp[0]);
    if (fd < 0) return fail(std::strerror(errno));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, exists ? (st.st_mode & 07777) : (0666 & ~mask));

    const std::string text = experimentFileText(input);
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        const std::string why = std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(why);
    }
    if (::close(fd) != 0 || std::rename(tmp.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return fail(why);
    }
    return true;
}

bool readExperimentFile(const std::string& path, ExperimentInput& input,
                        std::vector<std::string>* lines, std::string& error) {
    std::string text;
    if (!readTextFile(path, text, error)) return false;
    const std::vector<std::string_view> all = splitLines(text);
    if (all.size() < kNeededLines) {
        error = "'" + escapeControlBytes(path) + "' is not an experiment file: it has " + std::to_string(all.size()) +
                (all.size() == 1 ? " line" : " lines") + ", at least 15 are needed.";
        return false;
    }
    for (int p = 0; p < P_Count; ++p) input.params[p] = std::string(all[1 + p]);
    input.matrixPath = std::string(all[13]);
    input.methodLine = std::string(all[14]);
    if (input.methodLine == kMethodSpmc)
        input.method = Method::Superparamagnetic;
    else if (input.methodLine == kMethodSc)
        input.method = Method::Sequential;
    else
        input.method = Method::None;
    if (lines) lines->assign(all.begin(), all.end());
    return true;
}

}  // namespace pxc
