#include "files/PointsFile.h"

#include <algorithm>
#include <cmath>

#include "engine/EscapedText.h"
#include "files/CNumber.h"
#include "files/PathNames.h"
#include "files/TextFile.h"

namespace pxc {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool isSkipped(std::string_view line) {
    const std::string_view t = trimmed(line);
    return t.empty() || t.front() == '#';
}

// Numbers hold none of these characters, so the first one present separates fields.
PointsSeparator separatorOf(std::string_view line) {
    if (line.find('\t') != std::string_view::npos) return PointsSeparator::Tab;
    if (line.find(';') != std::string_view::npos) return PointsSeparator::Semicolon;
    if (line.find(',') != std::string_view::npos) return PointsSeparator::Comma;
    return PointsSeparator::Blanks;
}

void splitFields(std::string_view line, PointsSeparator separator,
                 std::vector<std::string_view>& fields) {
    fields.clear();
    if (separator == PointsSeparator::Blanks) {
        std::size_t i = 0;
        while (true) {
            while (i < line.size() && isBlank(line[i])) ++i;
            if (i == line.size()) return;
            const std::size_t start = i;
            while (i < line.size() && !isBlank(line[i])) ++i;
            fields.push_back(line.substr(start, i - start));
        }
    }
    const char c = separator == PointsSeparator::Tab ? '\t'
                   : separator == PointsSeparator::Semicolon ? ';'
                                                             : ',';
    std::size_t start = 0;
    while (true) {
        const std::size_t stop = line.find(c, start);
        fields.push_back(trimmed(line.substr(start, stop == std::string_view::npos ? stop : stop - start)));
        if (stop == std::string_view::npos) return;
        start = stop + 1;
    }
}

// The number of a field; false with `why` when it is empty, not a number or not a
// finite decimal number (the rule of the matrix files).
bool parseField(std::string_view field, double& value, std::string& why) {
    if (field.empty()) {
        why = "empty field";
        return false;
    }
    switch (readFiniteDecimal(field, value)) {
        case DecimalRead::Finite:
            return true;
        case DecimalRead::NotDecimal:
            why = quotedExcerpt(field) + (std::isfinite(value) ? " is not a decimal number (hexadecimal is not read)"
                                                               : " is not a finite number");
            return false;
        case DecimalRead::NotANumber:
            break;
    }
    why = quotedExcerpt(field) + " is not a number";
    return false;
}

// A line is taken for column names only when none of its fields is a number (in any
// form strtod reads, so a first line of hexadecimal or "inf" is refused as data) and
// none is empty. `emptyField` gets the 1-based first empty field, 0 when none is.
bool isColumnNames(const std::vector<std::string_view>& fields, long& emptyField) {
    emptyField = 0;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (fields[f].empty()) {
            if (emptyField == 0) emptyField = static_cast<long>(f) + 1;
        } else if (isWholeCNumber(fields[f])) {
            return false;
        }
    }
    return emptyField == 0;
}

bool refuse(PointsError& error, long line, long field, std::string message) {
    error.line = line;
    error.field = field;
    error.message = std::move(message);
    return false;
}

std::string plural(long n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

const char* pointsSeparatorName(PointsSeparator separator) {
    switch (separator) {
        case PointsSeparator::Comma: return "comma";
        case PointsSeparator::Semicolon: return "semicolon";
        case PointsSeparator::Tab: return "tab";
        case PointsSeparator::Blanks: return "blanks";
    }
    return "";
}

std::string PointsError::text(const std::string& path) const {
    if (namesFile) return message;
    std::string where = path;
    if (line > 0) where += ": line " + std::to_string(line);
    if (field > 0) where += ", field " + std::to_string(field);
    return where + ": " + message;
}

bool readPointsText(std::string_view text, int maxItems, PointsTable& points, PointsError& error) {
    points = PointsTable();
    // First pass: the first two lines that count, and how many there are, so a table
    // too large is refused before any number is read.
    std::string_view first, second;
    long firstNo = 0, lineNo = 0, counted = 0;
    forEachLine(text, [&](std::string_view line) {
        ++lineNo;
        if (isSkipped(line)) return true;
        if (counted == 0) first = line, firstNo = lineNo;
        if (counted == 1) second = line;
        ++counted;
        return true;
    });
    if (counted == 0) return refuse(error, 0, 0, "no data rows");

    std::vector<std::string_view> fields;
    splitFields(first, separatorOf(first), fields);
    long emptyName = 0;
    points.hasHeader = isColumnNames(fields, emptyName);
    // Words with an empty field between them: column names with one missing, not data.
    if (emptyName > 0 && std::none_of(fields.begin(), fields.end(), isWholeCNumber))
        return refuse(error, firstNo, emptyName, "empty column name (a line of column names needs a name in every field)");
    const long items = counted - (points.hasHeader ? 1 : 0);
    if (items == 0) return refuse(error, 0, 0, "no data rows (only the line of column names)");
    if (items > maxItems)
        return refuse(error, 0, 0,
                      plural(items, "item") + ", more than the " + std::to_string(maxItems) +
                          " points a distance matrix may have");
    points.separator = separatorOf(points.hasHeader ? second : first);

    // Second pass: every field of every data line.
    FeatureTable& table = points.table;
    long headerFields = 0;
    long expectedFrom = 0;
    bool ok = true;
    lineNo = 0;
    forEachLine(text, [&](std::string_view line) {
        ++lineNo;
        if (isSkipped(line)) return true;
        splitFields(line, points.separator, fields);
        const long count = static_cast<long>(fields.size());
        if (points.hasHeader && lineNo == firstNo) {
            headerFields = count;
            return true;
        }
        if (table.items == 0) {
            if (points.hasHeader && count != headerFields)
                return ok = refuse(error, lineNo, 0,
                                   plural(count, "field") + ", but the column names on line " +
                                       std::to_string(firstNo) + " are " + std::to_string(headerFields));
            table.features = static_cast<int>(count);
            expectedFrom = lineNo;
        } else if (count != table.features) {
            return ok = refuse(error, lineNo, std::min<long>(count, table.features) + 1,
                               plural(count, "field") + ", but line " + std::to_string(expectedFrom) +
                                   " has " + std::to_string(table.features));
        }
        for (long f = 0; f < count; ++f) {
            double value = 0;
            std::string why;
            if (!parseField(fields[f], value, why)) return ok = refuse(error, lineNo, f + 1, why);
            table.values.push_back(value);
        }
        points.itemLines.push_back(lineNo);
        ++table.items;
        return true;
    });
    return ok;
}

bool readPointsFile(const std::string& path, int maxItems, PointsTable& points, PointsError& error) {
    MappedFile file;
    std::string why;
    if (!file.open(path, why)) {
        error.namesFile = true;
        return refuse(error, 0, 0, why);
    }
    const bool read = hasUtf16Mark(file.bytes())
                          ? readPointsText(decodeText(std::string(file.bytes())), maxItems, points, error)
                          : readPointsText(withoutUtf8Mark(file.bytes()), maxItems, points, error);
    if (file.changed()) {
        points = PointsTable();
        error = PointsError();
        return refuse(error, 0, 0, kFileChangedWhileRead);
    }
    return read;
}

std::string defaultDistancesPath(const std::string& pointsPath) {
    return pathWithoutExtension(pointsPath) + "_distances.txt";
}

}  // namespace pxc
