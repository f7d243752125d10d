#include "engine/MatrixReader.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include <unistd.h>

#include "engine/InputFile.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pxc {

namespace {

constexpr std::size_t kChunk = 1 << 20;

bool isBlank(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// isBlank as a table, for the scanning loops.
struct BlankTable {
    bool blank[256] = {};
    BlankTable() {
        for (int c = 0; c < 256; ++c) blank[c] = isBlank(static_cast<char>(c));
    }
    bool operator()(char c) const { return blank[static_cast<unsigned char>(c)]; }
};
const BlankTable kBlank;

// The line ends of a chunk without any CR: its LFs.
long long countLineFeeds(const char* data, std::size_t size) {
    long long lines = 0;
    std::size_t k = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    while (k + 16 <= size) {
        // Byte counters of up to 255 steps, then summed by SAD.
        __m128i counts = _mm_setzero_si128();
        for (int step = 0; step < 255 && k + 16 <= size; ++step, k += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + k));
            counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(bytes, lf));
        }
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        lines += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    }
#endif
    for (; k < size; ++k) lines += data[k] == '\n';
    return lines;
}


}  // namespace

namespace {

// Only a regular file: a device or FIFO would never end or block the run.
std::FILE* openMatrix(const std::string& path) {
    std::string error;
    const int fd = openInputFile(path, error);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) ::close(fd);
    return file;
}

}  // namespace

long long countMatrixLines(const std::string& path, bool* opened) {
    std::FILE* file = openMatrix(path);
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
        if (std::memchr(buffer.data(), '\r', got) == nullptr) {
            lines += countLineFeeds(buffer.data(), got);
            if (previousCR && buffer[0] == '\n') --lines;  // the LF of a CR LF
            previousCR = false;
        } else {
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
        }
        last = buffer[got - 1];
    }
    std::fclose(file);
    if (any && last != '\n' && last != '\r') ++lines;
    return lines;
}

double parseMatrixToken(const char* first, const char* last) {
    double value = 0.0;
    if (scanSimpleDecimal(first, last, value) == last) return value;
    if (first != last && *first == '+') {
        ++first;
        if (first != last && (*first == '-' || *first == '+')) return 0.0;
    }
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec != std::errc()) return 0.0;
    return value;
}

MatrixNumberStream::MatrixNumberStream(const std::string& path)
    : file_(openMatrix(path)), buffer_(kChunk + 1) {}

MatrixNumberStream::~MatrixNumberStream() {
    if (file_) std::fclose(file_);
}

bool MatrixNumberStream::refill() {
    if (eof_ || !file_) return false;
    const std::size_t kept = end_ - pos_;
    if (kept > 0 && pos_ > 0) std::memmove(buffer_.data(), buffer_.data() + pos_, kept);
    end_ = kept;
    pos_ = 0;
    if (buffer_.size() - 1 - end_ < kChunk / 2) buffer_.resize(buffer_.size() * 2);  // a very long token
    const std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - 1 - end_, file_);
    end_ += got;
    if (got == 0) eof_ = true;
    // A UTF-8 byte-order mark before the first number is no part of it.
    if (atStart_ && end_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) pos_ = 3;
    atStart_ = false;
    buffer_[end_] = ' ';  // stops the token scan at the end of the data
    // Only tokens followed by a blank in the buffer are certainly whole.
    limit_ = end_;
    if (!eof_)
        while (limit_ > 0 && !kBlank(buffer_[limit_ - 1])) --limit_;
    return true;
}

double MatrixNumberStream::next() {
    for (;;) {
        while (pos_ < limit_ && kBlank(buffer_[pos_])) ++pos_;
        if (pos_ < limit_) break;
        if (!refill()) return 0.0;
    }
    // The token ends before limit_ (a blank precedes it) or at the sentinel.
    std::size_t stop = pos_;
    while (!kBlank(buffer_[stop])) ++stop;
    const double value = parseMatrixToken(buffer_.data() + pos_, buffer_.data() + stop);
    pos_ = stop;
    return value;
}

void MatrixNumberStream::readRow(std::vector<double>& row) {
    for (double& entry : row) entry = next();
}

}  // namespace pxc
