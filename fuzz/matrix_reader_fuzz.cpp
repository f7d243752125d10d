// The engine's matrix reader against the matrix check: on every file the check accepts,
// the engine counts as many points and reads the very values the check saw. The check
// of the file (mapped, decoded in place) and of the decoded text give one verdict,
// but for UTF-16, which only the file check refuses; the check made while the file is
// read for a run, on one thread or several, gives the file check's.
#include <cmath>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/MatrixReader.h"
#include "engine/RunMatrix.h"
#include "files/CNumber.h"
#include "files/MatrixCheck.h"
#include "files/TextFile.h"

using namespace pxc;

namespace {

// Small matrices only: the point is the agreement, not the size.
constexpr long kMaxRows = 64;

// The values as the check splits them: lines, then single separators.
std::vector<double> checkedValues(const std::string& text) {
    std::vector<double> values;
    const std::vector<std::string_view> lines = splitLines(text);
    const char separator = lines.front().find('\t') != std::string_view::npos ? '\t' : ' ';
    for (std::string_view line : lines) {
        for (;;) {
            const std::size_t stop = line.find(separator);
            std::size_t used = 0;
            values.push_back(cStrtod(line.substr(0, stop), used));
            if (stop == std::string_view::npos) break;
            line.remove_prefix(stop + 1);
        }
    }
    return values;
}

bool sameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = pxcfuzz::asText(data, size);
    static const std::string path = pxcfuzz::scratchPath("matrix.txt");
    pxcfuzz::writeScratch(path, bytes);

    const MatrixCheckResult fromFile = checkMatrixFile(path);
    // The run reads the bytes as they are, so the file check refuses UTF-16 text that
    // the check of decoded text would take.
    if (hasUtf16Mark(bytes)) {
        if (fromFile.status != MatrixStatus::Utf16) pxcfuzz::fail("UTF-16 file not refused: " + fromFile.reason());
        return 0;
    }
    const std::string text = decodeText(bytes);
    const MatrixCheckResult fromText = checkMatrixText(text);
    if (fromFile.status != fromText.status || fromFile.rows != fromText.rows || fromFile.line != fromText.line)
        pxcfuzz::fail("file and text checks disagree: " + fromFile.reason() + " / " + fromText.reason());
    // The check made while the file is read for a run, on one thread or several, finds
    // the same fault; on a valid file it reads the values the check saw.
    for (int threads = 1; threads <= 3 && fromFile.rows <= kMaxRows; ++threads) {
        RunMatrixSettings settings;
        settings.threads = threads;
        settings.keepRows = true;
        const CheckedMatrixRead read = checkAndReadMatrix(path, settings);
        if (read.check.status != fromFile.status || read.check.reason() != fromFile.reason())
            pxcfuzz::fail("the check while reading disagrees: " + read.check.reason() + " / " + fromFile.reason());
        if (!read.check.valid()) continue;
        const std::vector<double> expected = checkedValues(text);
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const double value = read.matrix.rows[k / fromFile.rows][k % fromFile.rows];
            if (!sameValue(value, expected[k]))
                pxcfuzz::fail("value " + std::to_string(k + 1) + ": the reading reads " + std::to_string(value) +
                              ", the check " + std::to_string(expected[k]));
        }
    }
    if (!fromFile.valid() || fromFile.rows > kMaxRows) return 0;

    bool opened = false;
    if (countMatrixLines(path, &opened) != fromFile.rows || !opened)
        pxcfuzz::fail("the engine counts another number of points");
    const std::vector<double> expected = checkedValues(text);
    MatrixNumberStream stream(path);
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const double value = stream.next();
        if (!sameValue(value, expected[k]))
            pxcfuzz::fail("value " + std::to_string(k + 1) + ": the engine reads " + std::to_string(value) +
                          ", the check " + std::to_string(expected[k]));
    }
    return 0;
}
