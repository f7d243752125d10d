/*
 * Writes an experiment's input section as lines of text and reads it back by line position.
 * Writing takes the run lock, builds the text and replaces the file. Reading maps the file,
 * decodes it if it is UTF-16, then fills the input from the first 15 lines; the records after them
 * are split only when the caller asks for all lines. Both directions depend on the same fixed line
 * order, so a change to one must be made in the other.
 */
#include "files/ExperimentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/EscapedText.h"
#include "files/ReplacingFile.h"
#include "files/RunLock.h"
#include "files/TextFile.h"

namespace pxc {

// These method names are written to the file and compared exactly when it is read, so a changed
// spelling would make existing files read as Method::None.
const char* const kMethodSpmc = "Superparamagnetic Clustering";
const char* const kMethodSc = "Sequential Clustering";
const char* const kHeaderSpmc = "[Results 1]";
const char* const kHeaderSc = "[Results]";

namespace {

// Lines 0..14 are what the main window needs to restore an experiment.
constexpr std::size_t kNeededLines = 15;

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
    // Not while another process runs or rewrites this experiment.
    RunLock lock;
    if (!lock.acquire(path, error)) {
        error = escapeControlBytes(error);
        return false;
    }
    // Through a temporary file beside the target: a failure never leaves a
    // half-written experiment, and a symbolic link keeps naming its file.
    std::string why;
    if (replaceFileText(path, experimentFileText(input), why)) return true;
    error = "The experiment file '" + escapeControlBytes(path) + "' cannot be written: " + why;
    return false;
}

std::string experimentLineRole(int line) {
    if (line == 1) return "\"[Input]\"";
    if (line >= 2 && line < 2 + P_Count) return std::string("the parameter '") + parameterTable()[line - 2].label + "'";
    if (line == 13) return "\"[Matrix]\"";
    if (line == 14) return "the matrix path";
    if (line == 15) return "the method";
    if (line == 16) return "the results header";
    return "a record";
}

bool readExperimentFile(const std::string& path, ExperimentInput& input,
                        std::vector<std::string>* lines, std::string& error) {
    // Mapped: of the records after the input lines only what `lines` asks for is read.
    ExperimentFileText file;
    return file.open(path, error) && readExperimentText(path, file.text(), input, lines, error);
}

bool ExperimentFileText::open(const std::string& path, std::string& error) {
    if (!m_file.open(path, error)) return false;
    if (hasUtf16Mark(m_file.bytes())) {
        // UTF-16 text needs a decoded copy, kept in a member so that it lasts as long as this
        // object.
        m_decoded = decodeText(std::string(m_file.bytes()));
        m_text = m_decoded;
    } else {
        m_text = withoutUtf8Mark(m_file.bytes());
    }
    return true;
}

bool ExperimentFileText::read(const std::string& path, ExperimentInput& input, std::string& error) {
    return open(path, error) && readExperimentText(path, m_text, input, nullptr, error);
}

bool readExperimentText(const std::string& path, std::string_view text, ExperimentInput& input,
                        std::vector<std::string>* lines, std::string& error) {
    // Without `lines` only the input lines are needed: the records after them can be
    // millions of lines.
    std::vector<std::string_view> all;
    if (lines) all = splitLines(text);
    else
        forEachLine(text, [&](std::string_view line) {
            // Returning false ends the walk: the 15th line is still stored, and the records after
            // it are not visited.
            all.push_back(line);
            return all.size() < kNeededLines;
        });
    if (all.size() < kNeededLines) {
        error = "'" + escapeControlBytes(path) + "' is not an experiment file: it has " + std::to_string(all.size()) +
                (all.size() == 1 ? " line" : " lines") + ", at least 15 are needed (line " +
                std::to_string(all.size() + 1) + ", " + experimentLineRole(static_cast<int>(all.size()) + 1) +
                ", is missing).";
        return false;
    }
    for (int p = 0; p < P_Count; ++p) input.params[p] = std::string(all[1 + p]);
    input.matrixPath = std::string(all[13]);
    input.methodLine = std::string(all[14]);
    // An unknown method is not an error: method becomes None, methodLine keeps the text as found
    // and the read succeeds.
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
