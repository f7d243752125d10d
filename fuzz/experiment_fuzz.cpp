// The experiment file: whatever is read back from any file, once written, reads back
// the same.
#include "FuzzSupport.h"
#include "files/ExperimentFile.h"

using namespace pxc;

namespace {

// Equality here means these four fields; a field added to ExperimentInput goes unchecked until it
// is compared here too.
bool sameInput(const ExperimentInput& a, const ExperimentInput& b) {
    return a.params == b.params && a.matrixPath == b.matrixPath && a.method == b.method &&
           a.methodLine == b.methodLine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once per process and rewritten by each input; the process id in the name keeps
    // parallel fuzzing processes apart.
    static const std::string path = pxcfuzz::scratchPath("experiment.txt");
    static const std::string copy = pxcfuzz::scratchPath("experiment-copy.txt");
    pxcfuzz::writeScratch(path, pxcfuzz::asText(data, size));

    ExperimentInput input;
    std::vector<std::string> lines;
    std::string error;
    // Refusing arbitrary bytes is a normal outcome, but error starts empty, so the reader itself
    // must have filled it.
    if (!readExperimentFile(path, input, &lines, error)) {
        if (error.empty()) pxcfuzz::fail("refused without a reason");
        return 0;
    }
    // One line fewer than kExperimentInputLines is still accepted.
    if (lines.size() < kExperimentInputLines - 1) pxcfuzz::fail("accepted with too few lines");
    // Only the two methods are ever written.
    if (input.method == Method::None) return 0;
    if (!writeExperimentFile(copy, input, error)) pxcfuzz::fail("write failed: " + error);
    // A fresh object, so a value lost in writing cannot be hidden by one left from the first read.
    ExperimentInput again;
    if (!readExperimentFile(copy, again, nullptr, error)) pxcfuzz::fail("written file unreadable: " + error);
    if (!sameInput(input, again)) pxcfuzz::fail("round trip changed the experiment");
    if (experimentFileText(again) != experimentFileText(input)) pxcfuzz::fail("round trip changed the text");
    return 0;
}
