#include "engine/RecordWriter.h"

namespace pxc {

RecordWriter::~RecordWriter() { close(); }

bool RecordWriter::open(const std::string& path) {
    close();
    failed_ = false;
    file_ = std::fopen(path.c_str(), "ab");
    return file_ != nullptr;
}

void RecordWriter::writeLine(const std::string& text) {
    if (!file_) {
        failed_ = true;
        return;
    }
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() ||
        std::fputc('\n', file_) == EOF || std::fflush(file_) != 0)
        failed_ = true;
}

void RecordWriter::writeLines(const std::string& lines) {
    if (!file_) {
        failed_ = true;
        return;
    }
    if (std::fwrite(lines.data(), 1, lines.size(), file_) != lines.size() || std::fflush(file_) != 0)
        failed_ = true;
}

void RecordWriter::close() {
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

}  // namespace pxc
