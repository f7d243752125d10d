#include "files/DistanceMatrixFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <future>
#include <thread>

#include "files/ReplacingFile.h"

namespace pxc {

namespace {

// Rows formatted by one task: enough to keep thread start-up negligible, few enough
// that the memory in flight stays a few megabytes.
constexpr int kRowsPerTask = 16;

struct FormattedRows {
    std::string text;
    int item = -1;  // a row holding a value that is not finite, and its column
    int otherItem = -1;
};

FormattedRows formatRows(const DistanceRows& rows, int begin, int end) {
    FormattedRows out;
    std::vector<double> row;
    for (int i = begin; i < end; ++i) {
        rows.row(i, row);
        for (std::size_t j = 0; j < row.size(); ++j)
            if (!std::isfinite(row[j])) {
                out.item = i;
                out.otherItem = static_cast<int>(j);
                return out;
            }
        appendMatrixRow(row, out.text);
    }
    return out;
}

}  // namespace

void appendMatrixRow(const std::vector<double>& row, std::string& text) {
    // The shortest round-trip form needs at most 24 characters per double.
    const std::size_t start = text.size();
    text.resize(start + row.size() * 25 + 1);
    char* p = text.data() + start;
    char* const end = text.data() + text.size();
    for (std::size_t j = 0; j < row.size(); ++j) {
        if (j > 0) *p++ = ' ';
        p = std::to_chars(p, end, row[j]).ptr;
    }
    *p++ = '\n';
    text.resize(static_cast<std::size_t>(p - text.data()));
}

DistanceWriteResult writeDistanceMatrix(const std::string& path, const DistanceRows& rows,
                                        const DistanceWriteOptions& options) {
    DistanceWriteResult result;
    ReplacingFile file;
    if (!file.open(path, result.error)) return result;
    const int n = rows.items();
    const int threads = options.threads > 0
                            ? options.threads
                            : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    // As many batches in flight as there are cores; the oldest is written while the
    // others are computed, so the file comes out in row order.
    std::deque<std::future<FormattedRows>> pending;
    int next = 0;
    const auto launch = [&] {
        const int begin = next;
        next = std::min(n, next + kRowsPerTask);
        pending.push_back(std::async(std::launch::async, formatRows, std::cref(rows), begin, next));
    };
    while (static_cast<int>(pending.size()) < threads && next < n) launch();
    int written = 0;
    while (!pending.empty()) {
        const FormattedRows batch = pending.front().get();
        pending.pop_front();
        if (batch.item >= 0) {
            result.item = batch.item;
            result.otherItem = batch.otherItem;
            return result;  // the futures left wait for their tasks as they go
        }
        if (next < n) launch();
        if (!file.write(batch.text, result.error)) return result;
        written = std::min(n, written + kRowsPerTask);
        if (options.progress) options.progress(written, n);
    }
    result.ok = file.commit(result.error);
    return result;
}

}  // namespace pxc
