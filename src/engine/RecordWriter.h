#pragma once
// Appends result records to the experiment file: existing content stays untouched,
// every write is flushed to the file at once.
#include <cstdio>
#include <string>

namespace pxc {

class RecordWriter {
public:
    RecordWriter() = default;
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // Opens `path` for appending; false when that is impossible.
    bool open(const std::string& path);
    // Writes `text` and a line end, and flushes.
    void writeLine(const std::string& text);
    // Writes `lines`, complete lines each ending with a line end, and flushes once
    // (a temperature's size lines are one write, not thousands).
    void writeLines(const std::string& lines);
    // True once any write failed (e.g. a full disk).
    bool failed() const { return failed_; }
    void close();

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

// The messages for an experiment file that cannot take the records: before the run
// starts (nothing computed) and after a failed write during the run.
std::string experimentNotOpenMessage(const std::string& path);
std::string experimentWriteFailedMessage(const std::string& path);

}  // namespace pxc
