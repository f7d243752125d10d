/*
 * Appends text to one file and keeps a running size to compare with what the file system reports.
 * open() records the file's identity and starting size; both write methods pass through
 * mayWrite(), which checks these first, and then add their bytes to the expected size. close()
 * checks a last time, so failed() and changed() are final only after it.
 */
#include "engine/RecordWriter.h"

#include <sys/stat.h>

namespace pxc {

RecordWriter::~RecordWriter() { close(); }

bool RecordWriter::open(const std::string& path) {
    close();
    failed_ = false;
    changed_ = false;
    path_ = path;
    file_ = std::fopen(path.c_str(), "ab");
    if (!file_) return false;
    struct stat opened {};
    if (::fstat(fileno(file_), &opened) != 0) return true;  // nothing to compare against
    device_ = opened.st_dev;
    inode_ = opened.st_ino;
    expectedSize_ = opened.st_size;
    return true;
}

void RecordWriter::checkUnchanged() {
    // After a failed write nobody knows how many of its bytes arrived: the run has
    // failed already, and the size proves nothing.
    if (failed_ || changed_) return;
    struct stat opened {}, named {};
    // Only regular files have sizes to compare; a run into a pipe or device is left alone.
    if (::fstat(fileno(file_), &opened) != 0 || !S_ISREG(opened.st_mode)) return;
    // A rename over the path leaves the open descriptor on the old file, so the path is looked up
    // again; a missing path counts as replaced.
    const bool replaced = ::stat(path_.c_str(), &named) != 0 || named.st_dev != device_ || named.st_ino != inode_;
    // Sets both flags, so a caller telling the causes apart asks changed() first. Opened at 100
    // bytes, writeLine("abc") makes 104 expected; 10 bytes appended elsewhere give 114, a change.
    if (replaced || opened.st_size != expectedSize_) changed_ = failed_ = true;
}

bool RecordWriter::mayWrite() {
    if (file_) checkUnchanged();
    if (file_ && !changed_) return true;
    failed_ = true;
    return false;
}

void RecordWriter::writeLine(const std::string& text) {
    if (!mayWrite()) return;
    // The next check relies on this flush: bytes left in the buffer would make the file look
    // shorter than expected.
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() ||
        std::fputc('\n', file_) == EOF || std::fflush(file_) != 0)
        failed_ = true;
    expectedSize_ += static_cast<off_t>(text.size() + 1);
}

void RecordWriter::writeLines(const std::string& lines) {
    if (!mayWrite()) return;
    if (std::fwrite(lines.data(), 1, lines.size(), file_) != lines.size() || std::fflush(file_) != 0)
        failed_ = true;
    expectedSize_ += static_cast<off_t>(lines.size());
}

void RecordWriter::close() {
    // Comes before fclose() because the check needs the open descriptor.
    if (file_) checkUnchanged();
    if (file_ && std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
}

std::string experimentNotOpenMessage(const std::string& path) {
    return "The experiment file " + path +
           " cannot be opened for appending the results.\nThe calculation has not been started.";
}

std::string experimentWriteFailedMessage(const std::string& path) {
    return "Writing the results to the experiment file " + path + " failed.";
}

std::string experimentChangedMessage(const std::string& path) {
    return "The experiment file " + path +
           " was changed by another program during the run; the run failed and the file is left as it is.";
}

std::string recordsFailedMessage(const RecordWriter& records, const std::string& path) {
    return records.changed() ? experimentChangedMessage(path) : experimentWriteFailedMessage(path);
}

}  // namespace pxc
