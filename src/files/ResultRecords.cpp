#include "files/ResultRecords.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/MatrixReader.h"
#include "engine/TextLines.h"
#include "files/CNumber.h"

namespace pxc {

namespace {

constexpr std::string_view kSection2 = "[Results 2]";
// Far more points than a run admits, yet every count stays exact in a double.
constexpr double kMostPoints = 1e9;

bool blank(char c) { return c == ' ' || c == '\t'; }

// The next blank-separated word of `line` at or after `pos` (empty: none); `pos` moves
// past it. Records hold hundreds of thousands of lines: no word list is built per line.
std::string_view nextWord(std::string_view line, std::size_t& pos) {
    while (pos < line.size() && blank(line[pos])) ++pos;
    const std::size_t first = pos;
    while (pos < line.size() && !blank(line[pos])) ++pos;
    return line.substr(first, pos - first);
}

// How many blank-separated words `line` holds (for the messages on a wrong count).
std::size_t wordCount(std::string_view line) {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (!nextWord(line, pos).empty()) ++count;
    return count;
}

std::string lineText(long line) { return "(line " + std::to_string(line) + ")"; }

std::string notANumber(std::string_view word, long line) {
    return "'" + std::string(word) + "' in the records " + lineText(line) + " is not a number";
}

bool finiteNumber(std::string_view word, double& value) {
    // The plain decimals a run writes are converted exactly without the C library;
    // anything else goes through strtod, with the same value where both read it.
    const char* const last = word.data() + word.size();
    if (scanSimpleDecimal(word.data(), last, value) == last) return true;
    std::size_t used = 0;
    value = cStrtod(word, used);
    return used == word.size() && std::isfinite(value);
}

// The value of the temperature text read last: the size lines of one temperature all
// repeat it, so it is converted once per temperature.
struct LastTemperature {
    std::string_view text;
    double value = 0;
};

// A size line as a run writes it: a temperature, one space, the size in at most nine
// digits. Anything else (false) goes through the full check, which names a fault.
bool usualSizeLine(std::string_view line, LastTemperature& last, ClusterSizePoint& record) {
    const std::size_t space = line.find(' ');
    if (space == 0 || space == std::string_view::npos || line.size() - space - 1 > 9) return false;
    const std::string_view temperature = line.substr(0, space);
    const std::string_view size = line.substr(space + 1);
    if (size.empty()) return false;
    int points = 0;
    for (const char c : size) {
        if (c < '0' || c > '9') return false;
        points = 10 * points + (c - '0');
    }
    if (temperature != last.text) {
        double value = 0;
        if (temperature.find('\t') != std::string_view::npos || !finiteNumber(temperature, value)) return false;
        last = {temperature, value};
    }
    record = {last.value, static_cast<double>(points)};
    return true;
}

// A label line as a run writes it: `temperatures` positive labels of at most nine
// digits, each followed by one space (the last one may not be), appended to `labels`.
// Anything else (false) goes through the full check, which names a fault.
bool usualLabelLine(std::string_view line, std::size_t temperatures, std::vector<int>& labels) {
    const char* p = line.data();
    const char* const end = p + line.size();
    for (;;) {
        const char* const start = p;
        int label = 0;
        for (; p != end && *p >= '0' && *p <= '9'; ++p) {
            if (p - start == 9) return false;
            label = 10 * label + (*p - '0');
        }
        if (p == start || label == 0 || labels.size() == temperatures) return false;
        labels.push_back(label);
        if (p != end && *p++ != ' ') return false;
        if (p == end) return labels.size() == temperatures;
    }
}

// Whether a line of `text` is followed by a line end.
bool ended(std::string_view text, std::string_view line) {
    return static_cast<std::size_t>(line.data() + line.size() - text.data()) < text.size();
}

}  // namespace

void readSizeLines(std::string_view text, std::size_t start, long firstLine, ResultRecords& records) {
    records.firstSizeLine = firstLine;
    long number = firstLine;
    const std::string_view rest = text.substr(start);
    LastTemperature last;
    forEachLine(rest, [&](std::string_view line) {
        if (line == kSection2) return false;
        const long here = number++;
        ClusterSizePoint usual;
        if (usualSizeLine(line, last, usual)) {
            records.sizes.push_back(usual);
            return true;
        }
        std::size_t pos = 0;
        const std::string_view temperature = nextWord(line, pos);
        const std::string_view size = nextWord(line, pos);
        const bool twoWords = !size.empty() && nextWord(line, pos).empty();
        ClusterSizePoint record;
        std::string fault;
        if (!twoWords)
            fault = "line " + std::to_string(here) + " holds " + std::to_string(wordCount(line)) +
                    " values, not a temperature and a cluster size";
        else if (!finiteNumber(temperature, record.temperature))
            fault = notANumber(temperature, here);
        else if (!finiteNumber(size, record.size))
            fault = notANumber(size, here);
        else if (record.size < 0 || record.size != std::floor(record.size) || record.size > kMostPoints)
            fault = "the cluster size '" + std::string(size) + "' " + lineText(here) +
                    " is not a whole number of points";
        if (fault.empty()) {
            records.sizes.push_back(record);
            return true;
        }
        // A last line without its line end is where a run was cut short.
        if (!ended(rest, line)) records.endsEarly = true;
        else records.malformed = fault;
        return false;
    });
}

void readLabelLines(std::string_view text, std::size_t start, long firstLine, std::size_t temperatures,
                    std::size_t points, ResultRecords& records) {
    records.firstLabelLine = firstLine;
    const std::string_view rest = text.substr(start);
    // Rows for every line, filled as far as the records go: memory follows the file.
    records.labels.assign(static_cast<std::size_t>(forEachLine(rest, [](std::string_view) { return true; })),
                          std::vector<int>());
    std::size_t row = 0;
    forEachLine(rest, [&](std::string_view line) {
        const long here = firstLine + static_cast<long>(row);
        const bool lineEnded = ended(rest, line);
        records.lastLineOpen = !lineEnded;
        if (temperatures > 0 && row >= points) {
            records.malformed = "line " + std::to_string(here) + " is a label line beyond the " +
                                std::to_string(points) + " points of the run (the sizes of its first " +
                                "temperature add up to " + std::to_string(points) + ")";
            return false;
        }
        std::vector<int>& labels = records.labels[row++];
        labels.reserve(temperatures);
        if (usualLabelLine(line, temperatures, labels)) {
            records.labelsRead += labels.size();
            return true;
        }
        labels.clear();
        std::size_t pos = 0;
        for (std::string_view word = nextWord(line, pos); !word.empty();) {
            const std::string_view following = nextWord(line, pos);
            int label = 0;
            const char* first = word.data() + (word.front() == '+' ? 1 : 0);
            const auto result = std::from_chars(first, word.data() + word.size(), label);
            const bool number = result.ec == std::errc() && result.ptr == word.data() + word.size();
            if (!number && !lineEnded && following.empty()) {
                records.endsEarly = true;
                return false;
            }
            if (!number) records.malformed = notANumber(word, here);
            else if (label <= 0)
                records.malformed = "'" + std::string(word) + "' in the records " + lineText(here) +
                                    " is not a positive cluster label";
            else if (labels.size() == temperatures)
                records.malformed = "line " + std::to_string(here) + " holds " + std::to_string(wordCount(line)) +
                                    " labels, not one for each of the " + std::to_string(temperatures) +
                                    " temperatures";
            if (!records.malformed.empty()) return false;
            labels.push_back(label);
            ++records.labelsRead;
            word = following;
        }
        if (labels.size() < temperatures) {
            if (!lineEnded) records.endsEarly = true;
            else
                records.malformed = "line " + std::to_string(here) + " holds " + std::to_string(labels.size()) +
                                    " labels, not one for each of the " + std::to_string(temperatures) +
                                    " temperatures";
            return false;
        }
        return true;
    });
}

std::string sizesAgainstLabels(const ResultRecords& records, const std::vector<std::size_t>& blockStart,
                               const std::vector<std::string>& temperatureTexts) {
    const std::size_t temperatures = temperatureTexts.size();
    // counts[i]: the points holding the label of size line i (at most one per label line).
    std::vector<std::uint32_t> counts(records.sizes.size(), 0);
    for (std::size_t row = 0; row < records.labels.size(); ++row) {
        const std::vector<int>& labels = records.labels[row];
        for (std::size_t t = 0; t < temperatures && t < labels.size(); ++t) {
            const std::size_t lines = blockStart[t + 1] - blockStart[t];
            const std::size_t label = static_cast<std::size_t>(labels[t]);
            if (label > lines)
                return "at temperature " + temperatureTexts[t] + " line " +
                       std::to_string(records.firstLabelLine + static_cast<long>(row)) + " gives label " +
                       std::to_string(label) + ", but the temperature has " + std::to_string(lines) +
                       " size lines";
            ++counts[blockStart[t] + label - 1];
        }
    }
    for (std::size_t t = 0; t < temperatures; ++t) {
        for (std::size_t i = blockStart[t]; i < blockStart[t + 1]; ++i) {
            if (counts[i] == records.sizes[i].size) continue;
            const std::size_t label = i - blockStart[t] + 1;
            return "at temperature " + temperatureTexts[t] + " label " + std::to_string(label) + " is held by " +
                   std::to_string(static_cast<long long>(counts[i])) + " points, but its size line " +
                   lineText(records.firstSizeLine + static_cast<long>(i)) + " says " +
                   std::to_string(static_cast<long long>(records.sizes[i].size));
        }
    }
    return {};
}

}  // namespace pxc
