#pragma once
// The experiment file: 16 input lines ("[Input]", eleven parameter texts, "[Matrix]",
// the matrix path, the method, the results header), then the records of a run.
#include <string>
#include <string_view>
#include <vector>

#include "engine/MappedFile.h"
#include "files/ParameterSet.h"

namespace pxc {

extern const char* const kMethodSpmc;    // "Superparamagnetic Clustering"
extern const char* const kMethodSc;      // "Sequential Clustering"
extern const char* const kHeaderSpmc;    // "[Results 1]"
extern const char* const kHeaderSc;      // "[Results]"
constexpr int kExperimentInputLines = 16;

enum class Method { None, Superparamagnetic, Sequential };

struct ExperimentInput {
    ParameterTexts params;
    std::string matrixPath;
    Method method = Method::None;
    std::string methodLine;  // line 14 as read (kept verbatim for unknown methods)
};

// The 16 lines, each ended by "\n".
std::string experimentFileText(const ExperimentInput& input);

// Creates (replaces) the file, holding the experiment's lock meanwhile. False with a
// clear `error` when it cannot be written or another process runs or rewrites it
// ("... is being run by another process (pid N on HOST)"); nothing is left half-written.
bool writeExperimentFile(const std::string& path, const ExperimentInput& input,
                         std::string& error);

// What line `line` (from 1) of an experiment file holds, for messages: "\"[Input]\"",
// "the parameter 'k nearest neighbors'", "the matrix path", ...
std::string experimentLineRole(int line);

// Reads an experiment file (any line-end convention, UTF-8/UTF-16 detected).
// Needs lines 0..14; false with a clear `error` otherwise. `lines` receives every line.
bool readExperimentFile(const std::string& path, ExperimentInput& input,
                        std::vector<std::string>* lines, std::string& error);

// The same, keeping the file's text, so the records after the input lines are read
// from it without reading the file again. The file is mapped, not copied, unless it
// is UTF-16 (decoded): the records of a long run are scanned where they lie.
class ExperimentFileText {
public:
    // Maps the file; false with a clear `error` when it cannot be opened or read.
    bool open(const std::string& path, std::string& error);
    // open() and its input lines; false with a clear `error` as readExperimentFile.
    bool read(const std::string& path, ExperimentInput& input, std::string& error);
    // The text as readTextFile gives it.
    std::string_view text() const { return m_text; }
    // True when another program changed the file while it was read (see MappedFile):
    // what was read from text() is then not the file.
    bool changed() const { return m_file.changed(); }

private:
    MappedFile m_file;
    std::string m_decoded;  // the text of a UTF-16 file
    std::string_view m_text;
};

// The same on the file's text already read and decoded (decodeText); `path` names the
// file in the message.
bool readExperimentText(const std::string& path, std::string_view text, ExperimentInput& input,
                        std::vector<std::string>* lines, std::string& error);

}  // namespace pxc
