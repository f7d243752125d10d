#pragma once
// Appends result records to the experiment file: existing content stays untouched,
// every write is flushed to the file at once. Before each write and at the end the
// file must still be the one opened (not replaced by another program) and as long as
// what was there plus what was written (nothing appended by anyone else); otherwise
// the writer writes no more to it and reports the change.
#include <sys/types.h>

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
    // True once any write failed (e.g. a full disk) or the file changed.
    bool failed() const { return failed_; }
    // True once the file was found replaced or written by someone else; nothing more
    // is written to it then.
    bool changed() const { return changed_; }
    void close();

private:
    void checkUnchanged();
    // Checks the file first; false (and failed) when it cannot or must not be written.
    bool mayWrite();

    std::FILE* file_ = nullptr;
    std::string path_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    off_t expectedSize_ = 0;  // the size before the run plus every byte written
    bool failed_ = false;
    bool changed_ = false;
};

// The messages for an experiment file that cannot take the records: before the run
// starts (nothing computed) and after a failed write during the run.
std::string experimentNotOpenMessage(const std::string& path);
std::string experimentWriteFailedMessage(const std::string& path);
// After a run whose file another program replaced or wrote to: the run failed.
std::string experimentChangedMessage(const std::string& path);
// The message of a writer that failed(): changed or not written.
std::string recordsFailedMessage(const RecordWriter& records, const std::string& path);

}  // namespace pxc
