#include "engine/SplitMatrixReader.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

#include "engine/MappedFile.h"
#include "engine/StartTask.h"
#include "engine/MatrixReader.h"
#include "engine/TextLines.h"

namespace pxc {

namespace {

// Texts smaller than this are read on one thread.
constexpr std::size_t kParallelBytes = std::size_t(1) << 20;
// Each thread maps the file ahead of it and gives back what it has read in steps of
// this many bytes: little of a large file stays resident.
constexpr std::size_t kWindowStep = std::size_t(1) << 20;

bool isTokenBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\n' || c == '\r'; }

void readRange(std::string_view range, const MappedFile* file, const MatrixRowsSettings& settings,
               MatrixLineParser& parser, std::atomic<long>& linesRead, MatrixRange& out) {
    PassWindow window(file, range.data(), range.data() + range.size(), kWindowStep);
    // A line of L bytes holds at most (L + 1) / 2 values, and no more than the limit of
    // lines are kept, each of at most as many values.
    if (settings.keepRows) {
        const std::size_t limit = static_cast<std::size_t>(settings.lineLimit);
        out.rows = RowStore(std::min<std::size_t>(range.size() + 1, limit * limit));
    }
    std::vector<double> row;
    std::vector<NeighbourPick> picks;
    bool reading = true;
    long line = 0;
    out.lines = forEachLine(range, [&](std::string_view text) {
        window.reached(text.data());
        if (!reading) return true;
        if (linesRead.fetch_add(1, std::memory_order_relaxed) >= settings.lineLimit) {
            out.beyondLimit = true;
            reading = false;
            return true;
        }
        row.clear();
        if (!parser.parseLine(text, row)) {
            out.faultLine = line;
            reading = false;
            return true;
        }
        const long count = static_cast<long>(row.size());
        if (out.firstCount < 0) out.firstCount = count;
        else if (count != out.firstCount && out.otherLine < 0) {
            out.otherLine = line;
            out.otherCount = count;
        }
        // A line of more values than the limit of lines is no row of a matrix to run.
        if (count <= settings.lineLimit) {
            if (settings.keepRows) std::copy(row.begin(), row.end(), out.rows.addRow(row.size()));
            picks.clear();
            if (count > 0) NeighbourGraphBuilder::selectRow(row, static_cast<int>(count), settings.knear, picks);
            out.picks.add(picks);
        }
        ++line;
        return true;
    });
}

}  // namespace

bool TokenLineParser::parseLine(std::string_view line, std::vector<double>& row) {
    const char* p = line.data();
    const char* const end = p + line.size();
    for (;;) {
        while (p < end && isTokenBlank(*p)) ++p;
        if (p == end) return true;
        // The usual number is read as it is scanned; anything else as a whole token.
        double value = 0.0;
        const char* stop = scanSimpleDecimal(p, end, value);
        if (!stop || (stop < end && !isTokenBlank(*stop))) {
            stop = p;
            while (stop < end && !isTokenBlank(*stop)) ++stop;
            value = parseMatrixToken(p, stop);
        }
        row.push_back(value);
        p = stop;
    }
}

bool MatrixRows::square() const {
    for (const MatrixRange& range : ranges) {
        if (range.beyondLimit || range.faultLine >= 0 || range.otherLine >= 0) return false;
        if (range.lines > 0 && range.firstCount != lines) return false;
    }
    return true;
}

MatrixRows readMatrixRows(std::string_view text, const MappedFile* file, const MatrixRowsSettings& settings,
                          const MatrixLineParserFactory& makeParser) {
    int threads = settings.threads;
    if (threads <= 0) threads = text.size() < kParallelBytes ? 1 : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::vector<std::string_view> pieces = splitAtLineEnds(text, threads);
    MatrixRows result;
    result.ranges.resize(pieces.size());
    for (MatrixRange& range : result.ranges) range.parser = makeParser();
    std::atomic<long> linesRead{0};
    auto read = [&](std::size_t k) {
        MatrixRange& range = result.ranges[k];
        readRange(pieces[k], file, settings, *range.parser, linesRead, range);
    };
    std::vector<std::future<void>> others;
    for (std::size_t k = 1; k < pieces.size(); ++k) others.push_back(startTask([&read, k] { read(k); }));
    if (!pieces.empty()) read(0);
    for (auto& other : others) other.get();
    for (const MatrixRange& range : result.ranges) result.lines += range.lines;
    return result;
}

}  // namespace pxc
