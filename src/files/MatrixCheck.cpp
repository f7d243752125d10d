#include "files/MatrixCheck.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/EscapedText.h"
#include "engine/MatrixReader.h"
#include "engine/NeighbourGraphFile.h"
#include "engine/SplitMatrixReader.h"
#include "engine/clustering.h"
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

bool isValueBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Checks the values of one line and counts them; false with `result` describing the
// value at fault (all but its line). With `values`, appends each value as the runs
// read it (the same number for every value the check takes). With `zeroColumns`,
// appends the 0-based column of each value that is 0.
bool checkValues(std::string_view line, char separator, long& count, MatrixCheckResult& result,
                 std::vector<double>* values, std::vector<long>* zeroColumns = nullptr) {
    count = 0;
    const char* p = line.data();
    const char* const end = p + line.size();
    for (;;) {
        ++count;
        // The usual value: blanks, then a plain number the runs read as it is scanned.
        const char* token = p;
        while (token < end && *token != separator && isValueBlank(*token)) ++token;
        double plain = 0.0;
        const char* stop = scanSimpleDecimal(token, end, plain);
        if (stop && (stop == end || *stop == separator)) {
            if (values) values->push_back(plain);
            if (zeroColumns && plain == 0.0) zeroColumns->push_back(count - 1);
            if (stop == end) break;
            p = stop + 1;
            continue;
        }
        bool mayOverflow = false;
        stop = scanPlainValue(p, end, separator, mayOverflow);
        if (!stop || mayOverflow) {
            // Faults, rare forms (hex, inf, nan) and huge values: split the value off
            // and ask strtod. The runs read only finite decimal numbers.
            stop = static_cast<const char*>(std::memchr(p, separator, end - p));
            if (!stop) stop = end;
            const std::string_view value(p, stop - p);
            double parsed = 0.0;
            const DecimalRead read = readFiniteDecimal(value, parsed);
            if (read != DecimalRead::Finite) {
                result.status = read == DecimalRead::NotDecimal ? MatrixStatus::NotDecimal
                                                                : MatrixStatus::NotANumber;
                result.column = count;
                result.value = std::string(value);
                return false;
            }
        }
        if (values || zeroColumns) {
            const double value = parseMatrixToken(token, stop);
            if (values) values->push_back(value);
            if (zeroColumns && value == 0.0) zeroColumns->push_back(count - 1);
        }
        if (stop == end) break;
        p = stop + 1;
    }
    return true;
}

// Checks the values of one line and their number; false with `result` describing the
// fault. The line's zero entries go to `zeros`.
bool checkLine(std::string_view line, char separator, long lineNo, MatrixCheckResult& result,
               ZeroDistanceFinder& zeros) {
    long count = 0;
    thread_local std::vector<long> zeroColumns;
    zeroColumns.clear();
    if (!checkValues(line, separator, count, result, nullptr, &zeroColumns)) {
        result.line = lineNo;
        return false;
    }
    if (count != result.rows) {
        result.status = MatrixStatus::WrongCount;
        result.line = lineNo;
        result.valueCount = count;
        return false;
    }
    if (!zeroColumns.empty()) zeros.addRow(lineNo - 1, zeroColumns);
    return true;
}

}  // namespace

std::string MatrixCheckResult::reason() const {
    switch (status) {
        case MatrixStatus::Valid:
            return "valid";
        case MatrixStatus::NotOpened:
        case MatrixStatus::GraphNotValid:
            return error;
        case MatrixStatus::Empty:
            return "the file holds no lines";
        case MatrixStatus::NotANumber:
            if (value.empty())
                return "line " + std::to_string(line) + ", value " + std::to_string(column) +
                       ": empty value (a separator at the start or end of the line, or two in a row)";
            return "line " + std::to_string(line) + ", value " + quotedExcerpt(value) + ": not a number";
        case MatrixStatus::NotDecimal:
            return "line " + std::to_string(line) + ", value " + quotedExcerpt(value) +
                   ": not a finite decimal number (hexadecimal, infinite, NaN and values "
                   "beyond the range of double are not read by the run)";
        case MatrixStatus::Changed:
            return std::string(kFileChangedWhileRead) + "; check it again once it is complete";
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
    ZeroDistanceFinder zeros(result.rows);
    forEachLine(text, [&](std::string_view line) {
        if (onScan) onScan(line.data());
        ok = checkLine(line, separator, ++lineNo, result, zeros);
        return ok;
    });
    if (ok) {
        result.status = MatrixStatus::Valid;
        result.zeroPairs = zeros.pairs();
    }
    return result;
}

MatrixCheckResult changedWhileRead() {
    MatrixCheckResult result;
    result.status = MatrixStatus::Changed;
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
    MatrixCheckResult result = checkDecoded(withoutUtf8Mark(file.bytes()), onRowsCounted,
                                            [&file](const char* lineStart) { file.release(lineStart); });
    if (file.changed()) result = changedWhileRead();
    return result;
}

namespace {

// The check of a line's values for the reading on several threads: keeps the first
// value at fault of its range.
class CheckLineParser : public MatrixLineParser {
public:
    explicit CheckLineParser(char separator) : separator_(separator) {}
    bool parseLine(std::string_view line, std::vector<double>& row) override {
        long count = 0;
        return checkValues(line, separator_, count, fault, &row);
    }
    MatrixCheckResult fault;  // status, column and value of the value at fault

private:
    char separator_;
};

// The first fault in file order from what the ranges found: a line with another
// number of values than the file has lines, or a value at fault, whichever comes
// first (on one line the value, as checkLine checks the values before their number).
void findFirstFault(const MatrixRows& rows, MatrixCheckResult& check) {
    long before = 0;  // lines of the ranges before this one
    for (const MatrixRange& range : rows.ranges) {
        // The lines read are the range's first ones, up to a value at fault.
        long countFault = -1;
        long valueCount = 0;
        if (range.firstCount >= 0 && range.firstCount != rows.lines) {
            countFault = 0;
            valueCount = range.firstCount;
        } else if (range.otherLine >= 0) {
            countFault = range.otherLine;
            valueCount = range.otherCount;
        }
        if (countFault >= 0) {
            check.status = MatrixStatus::WrongCount;
            check.line = before + countFault + 1;
            check.valueCount = valueCount;
            return;
        }
        if (range.faultLine >= 0) {
            const MatrixCheckResult& fault = static_cast<const CheckLineParser&>(*range.parser).fault;
            check.status = fault.status;
            check.column = fault.column;
            check.value = fault.value;
            check.line = before + range.faultLine + 1;
            return;
        }
        before += range.lines;
    }
    check.status = MatrixStatus::Valid;
}

}  // namespace

CheckedMatrixRead checkAndReadMatrix(const std::string& path, const RunMatrixSettings& settings) {
    CheckedMatrixRead read;
    MatrixCheckResult& check = read.check;
    MappedFile file;
    if (!file.open(path, check.error)) {
        check.status = MatrixStatus::NotOpened;
        return read;
    }
    if (hasUtf16Mark(file.bytes())) {
        check.status = MatrixStatus::Utf16;
        // The point limit counts the lines of the bytes as they are.
        read.lines = forEachLine(file.bytes(), [](std::string_view) { return true; });
        return read;
    }
    const std::string_view text = withoutUtf8Mark(file.bytes());
    std::string_view firstLine;
    forEachLine(text, [&](std::string_view line) {
        firstLine = line;
        return false;
    });
    const char separator = firstLine.find('\t') != std::string_view::npos ? '\t' : ' ';
    MatrixRowsSettings reading;
    reading.knear = settings.knear;
    reading.keepRows = settings.keepRows;
    reading.threads = settings.threads;
    reading.lineLimit = maxindex;
    MatrixRows rows = readMatrixRows(text, &file, reading,
                                     [separator] { return std::make_unique<CheckLineParser>(separator); });
    read.lines = rows.lines;
    check.rows = rows.lines;
    if (rows.lines > maxindex && !file.changed()) return read;  // the values of a matrix no run takes are not all read
    if (rows.lines == 0) {
        check.status = MatrixStatus::Empty;
        return read;
    }
    // What was read is not the file: no verdict on its lines or values.
    if (file.changed()) {
        read.lines = 0;
        check = changedWhileRead();
        return read;
    }
    findFirstFault(rows, check);
    if (check.valid()) read.matrix = runMatrixFromRows(rows, settings);
    return read;
}

MatrixCheckResult checkInputFile(const std::string& path, const RowsCountedHook& onRowsCounted) {
    if (!isGraphFile(path)) return checkMatrixFile(path, onRowsCounted);
    MatrixCheckResult result;
    result.graph = true;
    // The header gives the number of points before the lines are read, as counting a
    // matrix's lines does.
    GraphReadSettings headerOnly;
    headerOnly.headerOnly = true;
    const GraphFileRead header = readGraphFile(path, headerOnly);
    if (header.ok && onRowsCounted) onRowsCounted(static_cast<long>(header.header.points));
    const GraphFileRead read = readGraphFile(path, GraphReadSettings());
    result.rows = static_cast<long>(read.header.points);
    result.neighbours = read.header.k;
    if (read.changed) result.status = MatrixStatus::Changed;
    else if (read.ok) result.status = MatrixStatus::Valid;
    else {
        result.status = MatrixStatus::GraphNotValid;
        result.error = "neighbour-graph file, " + read.error;
    }
    return result;
}

}  // namespace pxc
