#include "files/MatrixCheck.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/EscapedText.h"
#include "files/CNumber.h"
#include "files/TextFile.h"

namespace pxc {

namespace {

bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Scans the plain decimal form (white space, sign, digits, point, exponent) from `p`.
// Returns the end of the value when it matched up to the separator or the line end;
// nullptr when the value needs the full strtod rules (or is invalid). `mayOverflow`
// tells that the value is large enough to need a look at its range.
const char* scanPlainValue(const char* p, const char* end, char separator, bool& mayOverflow) {
    while (p < end && *p != separator && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
    if (p < end && (*p == '+' || *p == '-')) ++p;
    const char* digitsStart = p;
    while (p < end && isDigit(*p)) ++p;
    bool anyDigit = p != digitsStart;
    long magnitude = static_cast<long>(p - digitsStart);  // integer digits, a bound
    if (p < end && *p == '.') {
        const char* frac = ++p;
        while (p < end && isDigit(*p)) ++p;
        anyDigit = anyDigit || p != frac;
    }
    if (!anyDigit) return nullptr;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < end && (*p == '+' || *p == '-')) ++p;
        const bool negative = p > digitsStart && p[-1] == '-';
        const char* expStart = p;
        long exponent = 0;
        for (; p < end && isDigit(*p); ++p)
            if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
        if (p == expStart) return nullptr;
        if (!negative) magnitude += exponent;
    }
    mayOverflow = magnitude > 300;
    return (p == end || *p == separator) ? p : nullptr;
}

// Checks the values of one line; false with `result` describing the fault.
bool checkLine(std::string_view line, char separator, long lineNo, MatrixCheckResult& result) {
    long count = 0;
    const char* p = line.data();
    const char* const end = p + line.size();
    for (;;) {
        ++count;
        bool mayOverflow = false;
        const char* stop = scanPlainValue(p, end, separator, mayOverflow);
        if (!stop || mayOverflow) {
            // Faults, rare forms (hex, inf, nan) and huge values: split the value off
            // and ask strtod. The runs read only finite decimal numbers.
            stop = static_cast<const char*>(std::memchr(p, separator, end - p));
            if (!stop) stop = end;
            const std::string_view value(p, stop - p);
            const bool number = isWholeCNumber(value);
            std::size_t used = 0;
            if (!number || !mayOverflow || !std::isfinite(cStrtod(value, used))) {
                result.status = number ? MatrixStatus::NotDecimal : MatrixStatus::NotANumber;
                result.line = lineNo;
                result.column = count;
                result.value = std::string(value);
                return false;
            }
        }
        if (stop == end) break;
        p = stop + 1;
    }
    if (count != result.rows) {
        result.status = MatrixStatus::WrongCount;
        result.line = lineNo;
        result.valueCount = count;
        return false;
    }
    return true;
}

}  // namespace

std::string MatrixCheckResult::reason() const {
    switch (status) {
        case MatrixStatus::Valid:
            return "valid";
        case MatrixStatus::NotOpened:
            return error;
        case MatrixStatus::Empty:
            return "the file holds no lines";
        case MatrixStatus::NotANumber:
            if (value.empty())
                return "line " + std::to_string(line) + ", value " + std::to_string(column) +
                       ": empty value (a separator at the start or end of the line, or two in a row)";
            return "line " + std::to_string(line) + ", value '" + escapeControlBytes(value) + "': not a number";
        case MatrixStatus::NotDecimal:
            return "line " + std::to_string(line) + ", value '" + escapeControlBytes(value) +
                   "': not a finite decimal number (hexadecimal, infinite, NaN and values "
                   "beyond the range of double are not read by the run)";
        case MatrixStatus::Utf16:
            return "the file is UTF-16 text, which the run cannot read; save it as UTF-8 "
                   "or plain text";
        case MatrixStatus::WrongCount:
            return "line " + std::to_string(line) + ": " + std::to_string(valueCount) +
                   (valueCount == 1 ? " value" : " values") + ", but the file has " +
                   std::to_string(rows) + (rows == 1 ? " line" : " lines");
    }
    return {};
}

namespace {

// Called with the start of each line before it is scanned, so a mapped file can give
// back the memory of what lies behind.
using ScanHook = std::function<void(const char* lineStart)>;

// Two passes over the lines, keeping none: count them, then check them one by one.
MatrixCheckResult checkDecoded(std::string_view text, const RowsCountedHook& onRowsCounted,
                               const ScanHook& onScan = {}) {
    MatrixCheckResult result;
    std::string_view firstLine;
    result.rows = forEachLine(text, [&](std::string_view line) {
        if (onScan) onScan(line.data());
        if (line.data() == text.data()) firstLine = line;
        return true;
    });
    if (onRowsCounted) onRowsCounted(result.rows);
    if (result.rows == 0) {
        result.status = MatrixStatus::Empty;
        return result;
    }
    const char separator = firstLine.find('\t') != std::string_view::npos ? '\t' : ' ';
    bool ok = true;
    long lineNo = 0;
    forEachLine(text, [&](std::string_view line) {
        if (onScan) onScan(line.data());
        ok = checkLine(line, separator, ++lineNo, result);
        return ok;
    });
    if (ok) result.status = MatrixStatus::Valid;
    return result;
}

}  // namespace

MatrixCheckResult checkMatrixText(const std::string& text, const RowsCountedHook& onRowsCounted) {
    return checkDecoded(text, onRowsCounted);
}

MatrixCheckResult checkMatrixFile(const std::string& path, const RowsCountedHook& onRowsCounted) {
    MappedFile file;
    std::string error;
    if (!file.open(path, error)) {
        MatrixCheckResult result;
        result.status = MatrixStatus::NotOpened;
        result.error = error;
        return result;
    }
    // The runs read the bytes as they are: UTF-16 would give them other numbers.
    if (hasUtf16Mark(file.bytes())) {
        MatrixCheckResult result;
        result.status = MatrixStatus::Utf16;
        return result;
    }
    return checkDecoded(withoutUtf8Mark(file.bytes()), onRowsCounted,
                        [&file](const char* lineStart) { file.release(lineStart); });
}

}  // namespace pxc
