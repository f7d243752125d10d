#include "files/DistanceMatrixFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <future>
#include <memory>
#include <thread>

#include "engine/StartTask.h"
#include "files/ReplacingFile.h"

namespace pxc {

namespace {

// Rows formatted by one task: enough to keep thread start-up negligible, few enough
// that the memory in flight stays a few megabytes.
constexpr int kRowsPerTask = 16;

// The text of one task's rows in a buffer that is handed back and reused, so no page
// of it is allocated or cleared more than once.
struct Batch {
    std::unique_ptr<char[]> buffer;
    std::size_t size = 0;
    int item = -1;  // a row holding a value that is not finite, and its column
    int otherItem = -1;
    // The rows holding 0 off the diagonal, each with its columns that do.
    std::vector<std::pair<int, std::vector<long>>> zeros;
};

Batch formatRows(const MatrixRowSource& rows, int begin, int end, std::unique_ptr<char[]> buffer) {
    Batch out;
    out.buffer = std::move(buffer);
    char* p = out.buffer.get();
    std::vector<double> row;
    for (int i = begin; i < end; ++i) {
        rows(i, row);
        for (std::size_t j = 0; j < row.size(); ++j)
            if (!std::isfinite(row[j])) {
                out.item = i;
                out.otherItem = static_cast<int>(j);
                return out;
            }
        for (std::size_t j = 0; j < row.size(); ++j) {
            if (row[j] != 0.0 || static_cast<int>(j) == i) continue;
            if (out.zeros.empty() || out.zeros.back().first != i) out.zeros.push_back({i, {}});
            out.zeros.back().second.push_back(static_cast<long>(j));
        }
        p = formatMatrixRow(row, p);
    }
    out.size = static_cast<std::size_t>(p - out.buffer.get());
    return out;
}

}  // namespace

std::size_t matrixRowCapacity(std::size_t values) {
    // The shortest round-trip form of a double takes at most 24 characters.
    return values * 25 + 1;
}

char* formatMatrixRow(const std::vector<double>& row, char* out) {
    char* const end = out + matrixRowCapacity(row.size());
    for (std::size_t j = 0; j < row.size(); ++j) {
        if (j > 0) *out++ = ' ';
        out = std::to_chars(out, end, row[j]).ptr;
    }
    *out++ = '\n';
    return out;
}

DistanceWriteResult writeDistanceMatrix(const std::string& path, const DistanceRows& rows,
                                        const DistanceWriteOptions& options) {
    return writeDistanceMatrix(
        path, rows.items(), [&rows](int i, std::vector<double>& row) { rows.row(i, row); }, options);
}

DistanceWriteResult writeDistanceMatrix(const std::string& path, int n, const MatrixRowSource& rows,
                                        const DistanceWriteOptions& options) {
    DistanceWriteResult result;
    ReplacingFile file;
    if (!file.open(path, result.error)) return result;
    const int threads = options.threads > 0
                            ? options.threads
                            : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    // As many batches in flight as there are cores; the oldest is written while the
    // others are computed, so the file comes out in row order.
    const std::size_t capacity = matrixRowCapacity(static_cast<std::size_t>(n)) * kRowsPerTask;
    std::vector<std::unique_ptr<char[]>> spare;
    std::deque<std::future<Batch>> pending;
    int next = 0;
    const auto launch = [&] {
        const int begin = next;
        next = std::min(n, next + kRowsPerTask);
        std::unique_ptr<char[]> buffer;
        if (spare.empty()) {
            buffer.reset(new char[capacity]);
        } else {
            buffer = std::move(spare.back());
            spare.pop_back();
        }
        pending.push_back(startTask([&rows, begin, end = next, buffer = std::move(buffer)]() mutable {
            return formatRows(rows, begin, end, std::move(buffer));
        }));
    };
    while (static_cast<int>(pending.size()) < threads && next < n) launch();
    int written = 0;
    ZeroDistanceFinder zeros(n);
    while (!pending.empty()) {
        Batch batch = pending.front().get();
        pending.pop_front();
        if (batch.item >= 0) {
            result.item = batch.item;
            result.otherItem = batch.otherItem;
            return result;  // the futures left wait for their tasks as they go
        }
        if (next < n) launch();
        for (const auto& [row, columns] : batch.zeros) zeros.addRow(row, columns);
        if (!file.write(std::string_view(batch.buffer.get(), batch.size), result.error)) return result;
        spare.push_back(std::move(batch.buffer));
        written = std::min(n, written + kRowsPerTask);
        if (options.progress) options.progress(written, n);
    }
    result.ok = file.commit(result.error);
    if (result.ok) result.zeroPairs = zeros.pairs();
    return result;
}

}  // namespace pxc
