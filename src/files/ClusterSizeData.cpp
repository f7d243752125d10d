#include "files/ClusterSizeData.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "files/CNumber.h"
#include "files/ExchangeOrder.h"
#include "files/ResultRecords.h"
#include "files/TextFile.h"

namespace pxc {

namespace {

constexpr std::string_view kSection1 = "[Results 1]";
constexpr std::string_view kSection2 = "[Results 2]";
const char* const kStopped = "the results are incomplete (the run did not finish): ";

// Fixed notation with a point whatever the locale: the exact decimal value rounded to
// `decimals` places, as printf's "%.*f" gives it, without a stream per number.
std::string formatFixed(double value, int decimals) {
    char buffer[400];  // the longest double in fixed notation has 309 digits before the point
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

// Where the records of a section begin: the text offset just after the first line equal
// to its header (npos when none) and that offset's line number (1-based).
struct SectionStart {
    std::size_t offset = std::string_view::npos;
    long line = 0;
};

// The offset just after `line` (a line of `text`) and its line end.
std::size_t afterLine(std::string_view text, std::string_view line) {
    std::size_t next = static_cast<std::size_t>(line.data() - text.data()) + line.size();
    if (next < text.size() && text[next] == '\r') ++next;
    if (next < text.size() && text[next] == '\n') ++next;
    return next;
}

// The shortest text that reads back as `value`: how a record wrote it, near enough.
std::string shortestText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string formatFixed6(double value) { return formatFixed(value, 6); }
std::string formatFixed0(double value) { return formatFixed(value, 0); }

ClusterSizeData::ClusterSizeData(const std::string& experimentPath) {
    std::string text;
    std::string error;
    if (!readTextFile(experimentPath, text, error)) {
        m_problem = error;
        return;
    }
    m_fileRead = true;
    parse(text);
}

ClusterSizeData ClusterSizeData::fromText(std::string_view text) {
    ClusterSizeData data;
    data.m_fileRead = true;
    data.parse(text);
    return data;
}

void ClusterSizeData::parse(std::string_view text) {
    // Line counts of the two sections: the "[Results 1]" line counts with its
    // section, the "[Results 2]" line with the second. The same pass finds where
    // each section's records begin.
    bool inSection1 = false;
    bool inSection2 = false;
    SectionStart section1;
    SectionStart section2;
    long lineNumber = 0;
    forEachLine(text, [&](std::string_view line) {
        ++lineNumber;
        if (line == kSection1) {
            inSection1 = true;
            if (section1.offset == std::string_view::npos) section1 = {afterLine(text, line), lineNumber + 1};
        }
        if (line == kSection2) {
            inSection1 = false;
            inSection2 = true;
            if (section2.offset == std::string_view::npos) section2 = {afterLine(text, line), lineNumber + 1};
        }
        if (inSection1) ++m_countLinesResults1;
        if (inSection2) ++m_countLinesResults2;
        return true;
    });
    m_countLinesResults2 = m_countLinesResults2 > 0 ? m_countLinesResults2 - 1 : 0;

    // Size lines, one label of a temperature each.
    ResultRecords records;
    const std::size_t start1 = section1.offset;
    // The section's line count bounds its size lines: their table is allocated once.
    records.sizes.reserve(static_cast<std::size_t>(m_countLinesResults1));
    if (start1 != std::string_view::npos) readSizeLines(text, start1, section1.line, records);
    // A new distinct temperature starts wherever the value changes; blockStart[j] is
    // the first size line of the j-th.
    std::vector<std::size_t> blockStart;
    for (std::size_t i = 0; i < records.sizes.size(); ++i) {
        const ClusterSizePoint& r = records.sizes[i];
        if (m_distinctValues.empty() || r.temperature != m_distinctValues.back()) {
            m_distinctValues.push_back(r.temperature);
            blockStart.push_back(i);
        }
    }
    blockStart.push_back(records.sizes.size());
    for (double t : m_distinctValues) m_temperatures.push_back(formatFixed6(t));
    if (!m_temperatures.empty()) m_highest = m_temperatures.back();
    const std::string malformed = "the records are malformed: ";
    if (!records.malformed.empty()) m_problem = malformed + records.malformed;
    if (m_problem.empty()) m_problem = sameTextTwice();

    // Label lines: one per point, one label per distinct temperature; the sizes of the
    // first temperature add up to the points.
    double points = 0;
    const std::size_t firstBlockEnd = blockStart.size() > 1 ? blockStart[1] : 0;
    for (std::size_t i = 0; i < firstBlockEnd; ++i) points += records.sizes[i].size;
    const std::size_t start2 = section2.offset;
    if (start2 != std::string_view::npos)
        readLabelLines(text, start2, section2.line, m_distinctValues.size(),
                       static_cast<std::size_t>(points), records);
    if (m_problem.empty() && !records.malformed.empty()) m_problem = malformed + records.malformed;
    if (m_problem.empty() && start1 != std::string_view::npos)
        m_problem = incompleteness(start2, records);
    if (m_problem.empty() && start2 != std::string_view::npos && !m_distinctValues.empty()) {
        const std::string mismatch = sizesAgainstLabels(records, blockStart, m_temperatures);
        // Counts that fail on a last line without its line end: that line was cut.
        if (!mismatch.empty())
            m_problem = records.lastLineOpen ? kStopped + std::string("the last label line is cut short")
                                             : malformed + mismatch;
    }
    m_labels = std::move(records.labels);
    m_points = std::move(records.sizes);

    buildSummary();
    buildSpots();

    for (const ClusterSizePoint& p : m_points) {
        if (p.temperature > m_maxX) m_maxX = p.temperature;
        if (p.size > m_maxY) m_maxY = p.size;
    }
}

std::string ClusterSizeData::sameTextTwice() const {
    std::unordered_map<std::string, std::size_t> firstWith;
    for (std::size_t i = 0; i < m_temperatures.size(); ++i) {
        const auto found = firstWith.emplace(m_temperatures[i], i);
        if (found.second) continue;
        const double first = m_distinctValues[found.first->second];
        const std::string malformed = "the records are malformed: ";
        if (first == m_distinctValues[i])
            return malformed + "the temperature " + m_temperatures[i] +
                   " comes back after other temperatures";
        return malformed + "the temperatures " + shortestText(first) + " and " +
               shortestText(m_distinctValues[i]) + " both show as " + m_temperatures[i] +
               ", so they cannot be told apart";
    }
    return {};
}

std::string ClusterSizeData::incompleteness(std::size_t start2, const ResultRecords& records) const {
    const std::string stopped = kStopped;
    const std::vector<ClusterSizePoint>& sizes = records.sizes;
    const std::size_t labelsRead = records.labelsRead;
    if (start2 == std::string_view::npos && sizes.empty()) return {};  // never run
    if (start2 == std::string_view::npos)
        return stopped + "the label histories after \"[Results 2]\" are missing";
    // Every point has a history line with one label per temperature; the sizes of
    // the first temperature add up to the number of points.
    double points = 0;
    for (const ClusterSizePoint& p : sizes) {
        if (p.temperature != sizes.front().temperature) break;
        points += p.size;
    }
    const double needed = points * static_cast<double>(m_distinctValues.size());
    if (static_cast<double>(m_countLinesResults2) < points || static_cast<double>(labelsRead) < needed)
        return stopped + "the label histories hold " + std::to_string(labelsRead) + " of the " +
               formatFixed0(needed) + " labels that " + formatFixed0(points) + " points at " +
               std::to_string(m_distinctValues.size()) + " temperatures need";
    return {};
}

void ClusterSizeData::buildSpots() {
    struct PairHash {
        std::size_t operator()(const std::pair<double, double>& key) const {
            const std::hash<double> hash;
            return hash(key.first) * 1000003u ^ hash(key.second);
        }
    };
    std::unordered_map<std::pair<double, double>, std::size_t, PairHash> spotOf;
    ClusterSizeSpot* last = nullptr;
    for (const ClusterSizePoint& p : m_points) {
        // Equal points mostly come in runs (the many single points of a hot temperature):
        // the spot of the point before is taken without a look-up.
        if (last == nullptr || last->temperature != p.temperature || last->size != p.size) {
            const auto [at, added] = spotOf.try_emplace({p.temperature, p.size}, m_spots.size());
            if (added) m_spots.push_back({p.temperature, p.size, 0});
            last = &m_spots[at->second];
        }
        ++last->count;
    }
}

void ClusterSizeData::buildSummary() {
    struct Row {
        std::size_t temperatureIndex;
        double size;
        int count;
    };
    std::vector<Row> rows;
    // How many pairs carry each temperature value, over all pairs.
    // Counted by runs of one value: one map entry per run, not per pair.
    std::unordered_map<double, std::size_t> pairsAt;
    for (std::size_t i = 0; i < m_points.size();) {
        std::size_t end = i + 1;
        while (end < m_points.size() && m_points[end].temperature == m_points[i].temperature) ++end;
        pairsAt[m_points[i].temperature] += end - i;
        i = end;
    }
    // The size lines of one temperature stand together: block j holds as many pairs
    // as carry the j-th distinct temperature.
    std::size_t blockStart = 0;
    std::unordered_map<double, std::size_t> rowOfSize;  // within the current block
    for (std::size_t j = 0; j < m_distinctValues.size() && blockStart < m_points.size(); ++j) {
        const auto same = pairsAt.find(m_distinctValues[j]);
        const std::size_t sameT = same == pairsAt.end() ? 0 : same->second;
        const std::size_t blockEnd = std::min(blockStart + sameT, m_points.size());
        // One row per distinct size, in the order of first occurrence.
        // Equal sizes mostly come in runs (the many single points of a hot temperature):
        // the row of the size before is taken without a look-up.
        rowOfSize.clear();
        std::size_t lastRow = 0;
        for (std::size_t w = blockStart; w < blockEnd; ++w) {
            const double size = m_points[w].size;
            if (w == blockStart || size != rows[lastRow].size) {
                const auto found = rowOfSize.emplace(size, rows.size());
                if (found.second) rows.push_back({j, size, 0});
                lastRow = found.first->second;
            }
            ++rows[lastRow].count;
        }
        blockStart = blockEnd;
    }
    // Largest size first, in the order of the pairwise exchange.
    exchangeOrder(rows, [](const Row& r) { return -r.size; });

    m_summary.reserve(rows.size());
    for (const Row& r : rows)
        m_summary.push_back({m_temperatures[r.temperatureIndex], formatFixed0(r.size),
                             formatFixed0(r.count)});
}

bool ClusterSizeData::GetNextXY(double& x, double& y) {
    if (m_nr >= m_points.size()) return false;
    x = m_points[m_nr].temperature;
    y = m_points[m_nr].size;
    ++m_nr;
    return true;
}

int ClusterSizeData::temperatureIndex(const std::string& text) const {
    int index = -1;
    for (std::size_t i = 0; i < m_temperatures.size(); ++i) {
        if (m_temperatures[i] != text) continue;
        if (index >= 0) return -1;  // listed twice (malformed records): no one column
        index = static_cast<int>(i);
    }
    return index;
}

std::vector<std::string> ClusterSizeData::summaryLines(const std::string& temperatureText) const {
    std::vector<std::string> lines;
    lines.push_back("At temperature = " + temperatureText + " there are");
    for (const ClusterSizeSummaryRow& row : m_summary) {
        if (row.temperature != temperatureText) continue;
        lines.push_back(row.count + " cluster(s) with size " + (row.size.empty() ? "0" : row.size));
    }
    return lines;
}

}  // namespace pxc
