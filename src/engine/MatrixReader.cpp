#include "engine/MatrixReader.h"

#include <charconv>
#include <cstring>

namespace pxc {

namespace {

constexpr std::size_t kChunk = 1 << 20;

bool isBlank(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

long long countMatrixLines(const std::string& path, bool* opened) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (opened) *opened = file != nullptr;
    if (!file) return 0;
    std::vector<char> buffer(kChunk);
    long long lines = 0;
    bool previousCR = false;
    char last = '\n';
    bool any = false;
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
        if (got == 0) break;
        any = true;
        for (std::size_t k = 0; k < got; ++k) {
            const char c = buffer[k];
            if (c == '\r') {
                ++lines;
                previousCR = true;
            } else {
                if (c == '\n' && !previousCR) ++lines;
                previousCR = false;
            }
        }
        last = buffer[got - 1];
    }
    std::fclose(file);
    if (any && last != '\n' && last != '\r') ++lines;
    return lines;
}

double parseMatrixToken(const char* first, const char* last) {
    if (first != last && *first == '+') {
        ++first;
        if (first != last && (*first == '-' || *first == '+')) return 0.0;
    }
    double value = 0.0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec != std::errc()) return 0.0;
    return value;
}

MatrixNumberStream::MatrixNumberStream(const std::string& path)
    : file_(std::fopen(path.c_str(), "rb")), buffer_(kChunk) {}

MatrixNumberStream::~MatrixNumberStream() {
    if (file_) std::fclose(file_);
}

bool MatrixNumberStream::refill(std::size_t keepFrom) {
    if (eof_ || !file_) return false;
    const std::size_t kept = end_ - keepFrom;
    if (kept > 0 && keepFrom > 0) std::memmove(buffer_.data(), buffer_.data() + keepFrom, kept);
    if (kept == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // a very long token
    end_ = kept;
    pos_ = 0;
    const std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    if (got == 0) eof_ = true;
    end_ += got;
    return got > 0;
}

double MatrixNumberStream::next() {
    // Skip blanks, refilling as needed.
    for (;;) {
        while (pos_ < end_ && isBlank(buffer_[pos_])) ++pos_;
        if (pos_ < end_) break;
        if (!refill(end_)) return 0.0;
    }
    // The token runs to the next blank; make sure it is whole in the buffer.
    std::size_t stop = pos_;
    for (;;) {
        while (stop < end_ && !isBlank(buffer_[stop])) ++stop;
        if (stop < end_ || eof_) break;
        const std::size_t offset = stop - pos_;
        const bool more = refill(pos_);
        stop = pos_ + offset;
        if (!more) break;
    }
    const double value = parseMatrixToken(buffer_.data() + pos_, buffer_.data() + stop);
    pos_ = stop;
    return value;
}

void MatrixNumberStream::readRow(std::vector<double>& row) {
    for (double& entry : row) entry = next();
}

}  // namespace pxc
