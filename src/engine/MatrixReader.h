#pragma once
// Reading a distance matrix file as the engines do: the number of points is the
// number of lines, the distances are the whitespace-separated tokens in row order
// regardless of the line structure.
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

// Reads the number at `first` when it is of the usual plain decimal form and converts
// exactly with one rounding: returns the end of it with `value` set, nullptr when it
// is not. A token that is exactly such a number reads as this value.
const char* scanSimpleDecimal(const char* first, const char* last, double& value);

}  // namespace pxc
