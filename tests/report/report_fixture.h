#pragma once
// Helpers of the report, evaluation and pxc tests: a temporary folder, experiment
// files with hand-written records, reading a PDF back as text, running pxc.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/saved_experiment.h"
#include "support/scratch_dir.h"

namespace pxc::testing {

inline bool fileExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// The 16 input lines of an experiment with the default parameters, then `records`.
inline std::string experimentText(bool sequential, const std::string& records,
                                  const std::string& matrixPath = "C:/data/m.txt") {
    SavedExperiment saved;
    if (sequential) saved.sequential();
    saved.matrix = matrixPath;
    saved.records = records;
    return saved.text();
}

// Runs a command, returns its exit status and what it wrote to stdout (and stderr
// when `withStderr`).
struct CommandOutcome {
    int status = -1;
    std::string output;
};

inline CommandOutcome runCommand(const std::string& command, bool withStderr = true) {
    CommandOutcome out;
    FILE* pipe = ::popen((command + (withStderr ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.output.append(buffer, n);
    const int raw = ::pclose(pipe);
    out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

inline std::string quoted(const std::string& s) { return "'" + s + "'"; }

// The PDF's text as `pdftotext -layout` lays it out; pages are separated by "\f".
inline std::string pdfText(const std::string& pdfPath) {
    return runCommand("pdftotext -layout " + quoted(pdfPath) + " -", false).output;
}

inline std::vector<std::string> pdfPages(const std::string& pdfPath) {
    std::vector<std::string> pages;
    std::string text = pdfText(pdfPath);
    std::size_t start = 0;
    for (std::size_t p; (p = text.find('\f', start)) != std::string::npos; start = p + 1)
        pages.push_back(text.substr(start, p - start));
    if (start < text.size()) pages.push_back(text.substr(start));
    return pages;
}

// "1, 2, ..., n, " as a leaf's or cluster's member line.
inline std::string memberLine(int first, int last) {
    std::string s;
    for (int i = first; i <= last; ++i) s += std::to_string(i) + ", ";
    return s;
}

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

inline int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t p = 0; (p = text.find(part, p)) != std::string::npos; p += part.size()) ++n;
    return n;
}

}  // namespace pxc::testing
