#include "files/OutputTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/EscapedText.h"
#include "files/ExperimentFile.h"
#include "files/MatrixLocation.h"
#include "files/PathNames.h"

namespace pxc {

namespace {

// What the refusal calls a file of the kind.
const char* kindName(OutputKind kind) {
    switch (kind) {
        case OutputKind::LabelsCsv: return "a labels CSV (\"point,cluster\")";
        case OutputKind::MapCsv: return "a map CSV (\"point,x,y\")";
        case OutputKind::Pdf: return "a PDF";
        case OutputKind::Image: return "a PNG, JPEG or BMP image";
        case OutputKind::EvaluationText: return "an evaluation file";
        case OutputKind::Matrix:
        case OutputKind::NeighbourGraph:
        case OutputKind::Experiment: break;
    }
    return "a distance matrix";
}

bool startsWith(const std::string& bytes, const std::string& start) {
    return bytes.compare(0, start.size(), start) == 0;
}

// A CSV whose first line is `header` (with either line end).
bool hasFirstLine(const std::string& bytes, const std::string& header) {
    return startsWith(bytes, header + "\n") || startsWith(bytes, header + "\r\n");
}

bool holdsKind(const std::string& head, OutputKind kind) {
    switch (kind) {
        case OutputKind::LabelsCsv: return hasFirstLine(head, "point,cluster");
        case OutputKind::MapCsv: return hasFirstLine(head, "point,x,y");
        case OutputKind::Pdf: return startsWith(head, "%PDF-");
        case OutputKind::Image:
            return startsWith(head, "\x89PNG\r\n\x1a\n") || startsWith(head, "\xff\xd8\xff") ||
                   startsWith(head, "BM");
        case OutputKind::EvaluationText:
            return startsWith(head, "\nTemperature = ") || startsWith(head, "\r\nTemperature = ");
        case OutputKind::Matrix:
        case OutputKind::NeighbourGraph:
        case OutputKind::Experiment: break;
    }
    return false;
}

// The first bytes of a regular file; false when it cannot be read. Never opens a FIFO
// or device, which could block or never end.
bool readHead(const std::string& path, std::string& head) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        char bytes[64];
        const ssize_t n = ::read(fd, bytes, sizeof bytes);
        ok = n >= 0;
        if (ok) head.assign(bytes, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok;
}

// True when an existing file at `path` may be replaced without force: it holds the
// kind the command writes, or nothing at all. A matrix never.
bool replaceableWithoutForce(const std::string& path, OutputKind kind) {
    if (replacedOnlyWithForce(kind)) return false;
    std::string head;
    return readHead(path, head) && (head.empty() || holdsKind(head, kind));
}

bool samePathText(const std::string& a, const std::string& b) {
    return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

}  // namespace

std::string outputTargetProblem(const OutputTarget& target) {
    const std::string shown = escapeControlBytes(target.path);
    for (const OutputInput& input : target.inputs) {
        if (input.path.empty() || !isSameFile(target.path, input.path)) continue;
        std::string refusal = shown + " is " + input.role + " itself";
        if (!samePathText(target.path, input.path)) refusal += " (" + escapeControlBytes(input.path) + ")";
        return refusal + "; " + target.otherFile;
    }
    struct stat st {};
    // A matrix is kept under any existing name. Otherwise only a file's content is at
    // stake: a link that names no file yet, a folder or a FIFO is left to the writer.
    const bool exists = replacedOnlyWithForce(target.kind)
                            ? ::lstat(target.path.c_str(), &st) == 0
                            : ::stat(target.path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (!exists || target.force || replaceableWithoutForce(target.path, target.kind)) return {};
    std::string refusal = shown + " exists";
    if (!replacedOnlyWithForce(target.kind)) refusal += std::string(" and is not ") + kindName(target.kind);
    return refusal + "; add --force to replace it, or " + target.otherFile;
}

std::vector<OutputInput> experimentInputs(const std::string& experimentPath) {
    std::vector<OutputInput> inputs{{experimentPath, "the experiment file"}};
    ExperimentInput input;
    std::string error;
    if (readExperimentFile(experimentPath, input, nullptr, error) && !input.matrixPath.empty())
        inputs.push_back({resolveMatrixPath(input.matrixPath, experimentPath), "the experiment's matrix"});
    return inputs;
}

}  // namespace pxc
