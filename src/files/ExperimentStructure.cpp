#include "files/ExperimentStructure.h"

#include <string_view>

#include "engine/EscapedText.h"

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

// The blank-separated fields of a line.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

bool wholeCount(std::string_view text, long long& value) {
    if (text.empty() || text.size() > 18) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

ResultsState superparamagneticState(const std::vector<std::string>& lines) {
    std::size_t i = kHeaderLine + 1;
    long long points = 0;
    long long temperatures = 0;
    std::string_view lastTemperature;
    for (; i < lines.size() && lines[i] != "[Results 2]"; ++i) {
        const auto f = fields(lines[i]);
        long long size = 0;
        if (f.size() != 2 || !wholeCount(f[1], size)) return ResultsState::Incomplete;
        if (temperatures == 0 || f[0] != lastTemperature) {
            ++temperatures;
            lastTemperature = f[0];
        }
        if (temperatures == 1) points += size;
    }
    if (i == lines.size()) return i == kHeaderLine + 1 ? ResultsState::None : ResultsState::Incomplete;
    // One history per point, one label per temperature. A run that processed no
    // temperature leaves empty histories, as many as the matrix has points.
    const std::size_t histories = lines.size() - (i + 1);
    if (temperatures > 0 && histories != static_cast<std::size_t>(points)) return ResultsState::Incomplete;
    for (++i; i < lines.size(); ++i)
        if (fields(lines[i]).size() != static_cast<std::size_t>(temperatures)) return ResultsState::Incomplete;
    return ResultsState::Complete;
}

ResultsState sequentialState(const std::vector<std::string>& lines) {
    long long open = 1;  // nodes the tree still owes
    bool anyNode = false;
    for (std::size_t i = kHeaderLine + 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (open == 0 || line.find(':') == std::string::npos) return ResultsState::Incomplete;
        anyNode = true;
        if (line.find(", T_cl=") != std::string::npos) {
            ++open;  // an inner node: both children follow
            continue;
        }
        --open;  // a leaf: its line of points follows
        if (i + 1 >= lines.size() || lines[i + 1].find(':') != std::string::npos) return ResultsState::Incomplete;
        ++i;
    }
    if (!anyNode) return ResultsState::None;
    return open == 0 ? ResultsState::Complete : ResultsState::Incomplete;
}

}  // namespace

std::string experimentStructureFault(const std::string& path, const std::vector<std::string>& lines) {
    if (lines.empty() || lines[0] != "[Input]") return lineFault(path, lines, 0, "'[Input]'");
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
