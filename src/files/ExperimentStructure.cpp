/*
 * Judges an experiment file from its lines alone, in two independent steps.
 * experimentStructureFault checks the fixed lines in file order and reports the first that is
 * wrong. resultsState then sorts what follows the header into none, incomplete or complete, by a
 * full parse for one method and by counting tree nodes for the other. It does not check the fixed
 * lines itself, so its answer means something only for a file that passed the first step.
 */
#include "files/ExperimentStructure.h"

#include <algorithm>
#include <string_view>

#include "engine/EscapedText.h"
#include "files/ClusterSizeData.h"

namespace pxc {

namespace {

constexpr std::size_t kHeaderLine = 15;  // 0-based line of the results header
std::string lineFault(const std::string& path, const std::vector<std::string>& lines, std::size_t index,
                      const std::string& expected) {
    std::string text = "'" + path + "' is not an experiment file: ";
    if (index >= lines.size())
        return text + "it ends before line " + std::to_string(index + 1) + ", which should be " + expected + ".";
    return text + "line " + std::to_string(index + 1) + " is " + quotedExcerpt(lines[index]) + ", expected " + expected +
           ".";
}

// The one strict reading of the records decides: whole records of a finished run, with
// a "[Results 2]" line (a run that processed no temperature writes empty label lines).
ResultsState superparamagneticState(const std::vector<std::string>& lines) {
    // Returning here for a file that ends with its header also leaves at least one line for the
    // search below to start at.
    if (lines.size() == kHeaderLine + 1) return ResultsState::None;
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    const bool histories = std::find(lines.begin() + kHeaderLine + 1, lines.end(), "[Results 2]") != lines.end();
    return histories && ClusterSizeData::fromText(text).problem().empty() ? ResultsState::Complete
                                                                          : ResultsState::Incomplete;
}

ResultsState sequentialState(const std::vector<std::string>& lines) {
    // Starts at 1 for the root. An inner node fills one place and opens two, a net gain of one; a
    // leaf fills one. Inner, leaf, points, leaf, points takes the count through 2, 1 and 0, which
    // is complete.
    long long open = 1;  // nodes the tree still owes
    bool anyNode = false;
    for (std::size_t i = kHeaderLine + 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // A line after the tree has closed, even an empty one, makes the results incomplete, as
        // does a line without a colon where a node is due.
        if (open == 0 || line.find(':') == std::string::npos) return ResultsState::Incomplete;
        anyNode = true;
        if (line.find(", T_cl=") != std::string::npos) {
            ++open;  // an inner node: both children follow
            continue;
        }
        --open;  // a leaf: its line of points follows
        // A colon marks a node line, so finding one here means that the leaf's points are absent.
        if (i + 1 >= lines.size() || lines[i + 1].find(':') != std::string::npos) return ResultsState::Incomplete;
        ++i;
    }
    if (!anyNode) return ResultsState::None;
    return open == 0 ? ResultsState::Complete : ResultsState::Incomplete;
}

}  // namespace

std::string experimentStructureFault(const std::string& path, const std::vector<std::string>& lines) {
    if (lines.empty() || lines[0] != "[Input]") return lineFault(path, lines, 0, "'[Input]'");
    // The size is tested before the index, here and below; lineFault repeats that test to tell a
    // file that ends early from one with a wrong line.
    if (lines.size() <= 12 || lines[12] != "[Matrix]") return lineFault(path, lines, 12, "'[Matrix]'");
    const std::string spmc = kMethodSpmc, sc = kMethodSc;
    if (lines.size() <= 14 || (lines[14] != spmc && lines[14] != sc))
        return lineFault(path, lines, 14, "'" + spmc + "' or '" + sc + "'");
    const std::string header = lines[14] == spmc ? kHeaderSpmc : kHeaderSc;
    if (lines.size() <= kHeaderLine || lines[kHeaderLine] != header)
        return lineFault(path, lines, kHeaderLine, "the results header '" + header + "'");
    return "";
}

ResultsState resultsState(const std::vector<std::string>& lines, Method method) {
    if (lines.size() <= kHeaderLine) return ResultsState::None;
    switch (method) {
        case Method::Superparamagnetic:
            return superparamagneticState(lines);
        case Method::Sequential:
            return sequentialState(lines);
        case Method::None:
            break;
    }
    return ResultsState::None;
}

}  // namespace pxc
