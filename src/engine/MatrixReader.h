#pragma once
// Reading a distance matrix file as the engines do: the number of points is the
// number of lines, the distances are the whitespace-separated tokens in row order
// regardless of the line structure.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pxc {

// The number of lines of the file: a last line without a line end counts, an empty
// line counts. LF, CR LF and a lone CR each end one line. A file that cannot be
// opened, or is no regular file, has 0 lines (`opened` false).
long long countMatrixLines(const std::string& path, bool* opened = nullptr);

// Yields the file's whitespace-separated tokens as doubles, one per call. Every token
// is one entry, so an unreadable token cannot shift the values after it:
//  - a token is parsed as a decimal or exponent number (a leading '+' is allowed);
//    a token with trailing junk ("1.5abc") gives its numeric start (1.5);
//  - a token without a numeric start, or out of the range of double, reads as 0.0;
//  - entries beyond the end of the file read as 0.0;
//  - a UTF-8 byte-order mark at the start of the file is skipped.
class MatrixNumberStream {
public:
    explicit MatrixNumberStream(const std::string& path);
    ~MatrixNumberStream();
    MatrixNumberStream(const MatrixNumberStream&) = delete;
    MatrixNumberStream& operator=(const MatrixNumberStream&) = delete;

    // False when the file cannot be opened or is no regular file.
    bool isOpen() const { return file_ != nullptr; }
    double next();
    // Fills `row` with the next row.size() entries.
    void readRow(std::vector<double>& row);

private:
    // Keeps the unread text, reads more after it; false at the end of the file.
    bool refill();

    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;  // one byte more than the data, for a sentinel blank
    std::size_t pos_ = 0;
    std::size_t end_ = 0;    // end of the data read
    std::size_t limit_ = 0;  // tokens starting before this end before it too
    bool eof_ = false;
    bool atStart_ = true;  // the first read, which may begin with a UTF-8 byte-order mark
};

// Parses one token as described above.
double parseMatrixToken(const char* first, const char* last);

// Reads the number at `first` when it is of the usual plain decimal form ("12.5",
// "-3", "1.23457e+06") and converts exactly with one correctly rounded operation: at
// most 19 digits, so the integer mantissa is exact up to 2^53, and a power of ten up
// to 10^22, an exact double. Returns the end of the number with `value` set; nullptr
// for anything else, which the general parser then reads (with the same result for
// every number this one takes: both round correctly). Inline: it reads every value
// of a matrix.
inline const char* scanSimpleDecimal(const char* p, const char* last, double& value) {
    static constexpr double kPowersOf10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const bool negative = p != last && *p == '-';
    if (p != last && (*p == '-' || *p == '+')) ++p;
    std::uint64_t mantissa = 0;
    const char* const start = p;
    for (; p != last && static_cast<unsigned char>(*p - '0') < 10; ++p) mantissa = mantissa * 10 + (*p - '0');
    long digits = p - start;
    int exponent = 0;
    if (p != last && *p == '.') {
        const char* const fraction = ++p;
        for (; p != last && static_cast<unsigned char>(*p - '0') < 10; ++p) mantissa = mantissa * 10 + (*p - '0');
        exponent = -static_cast<int>(p - fraction);
        digits += p - fraction;
    }
    if (digits == 0 || digits > 19) return nullptr;
    if (p != last && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negativeExponent = p != last && *p == '-';
        if (p != last && (*p == '-' || *p == '+')) ++p;
        const char* const exponentStart = p;
        int written = 0;
        for (; p != last && static_cast<unsigned char>(*p - '0') < 10; ++p) {
            if (written > 1000) return nullptr;
            written = written * 10 + (*p - '0');
        }
        if (p == exponentStart) return nullptr;
        exponent += negativeExponent ? -written : written;
    }
    if (mantissa > (std::uint64_t(1) << 53) || exponent < -22 || exponent > 22) return nullptr;
    const double result = exponent < 0 ? static_cast<double>(mantissa) / kPowersOf10[-exponent]
                                       : static_cast<double>(mantissa) * kPowersOf10[exponent];
    value = negative ? -result : result;
    return p;
}

}  // namespace pxc
