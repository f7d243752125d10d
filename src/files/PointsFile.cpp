/*
 * Parses a text table of points into rows of doubles, keeping the file line of each item for later
 * messages. The file reader maps the file, deals with a byte order mark and passes the text on;
 * the text reader then walks the lines twice, first to count them and settle header and separator,
 * then to parse the chosen columns. A column list is parsed on its own beforehand and matched with
 * the real columns only at the first data line. Failures pass through refuse(), which fills the
 * error and returns false, so each level can return its result directly.
 */
#include "files/PointsFile.h"

#include <algorithm>
#include <charconv>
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
    // The order decides when several occur: "1,5;2,5" is split at the semicolon into "1,5" and
    // "2,5", not at the commas into three fields.
    if (line.find('\t') != std::string_view::npos) return PointsSeparator::Tab;
    if (line.find(';') != std::string_view::npos) return PointsSeparator::Semicolon;
    if (line.find(',') != std::string_view::npos) return PointsSeparator::Comma;
    return PointsSeparator::Blanks;
}

// The fields are views into `line` and must not outlive its text. Blanks separate as a run and
// never make an empty field, while the other separators count one by one: "1,,2" has three fields,
// the middle one empty.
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
        // After a separator at the end of the line, `start` equals the line's length; the next
        // round finds nothing and adds one last empty field, so "1,2," has three.
        start = stop + 1;
    }
}

// The number of a field; false with `why` when it is empty, not a number or not a
// finite decimal number (the rule of the matrix files).
bool parseField(std::string_view field, double& value, std::string& why, bool& isText) {
    isText = false;
    if (field.empty()) {
        why = "empty field";
        return false;
    }
    switch (readFiniteDecimal(field, value)) {
        case DecimalRead::Finite:
            return true;
        case DecimalRead::NotDecimal:
            // The value tells the two cases apart: a finite one was written in hexadecimal,
            // otherwise the text stood for an infinity or a NaN.
            why = quotedExcerpt(field) + (std::isfinite(value) ? " is not a decimal number (hexadecimal is not read)"
                                                               : " is not a finite number");
            return false;
        case DecimalRead::NotANumber:
            break;
    }
    why = quotedExcerpt(field) + " is not a number";
    // Set only for a field that is no number in any form, so a caller can tell a column of words
    // from a badly written number.
    isText = true;
    return false;
}

// A line is taken for column names only when none of its fields is a number (in any
// form strtod reads, so a first line of hexadecimal or "inf" is refused as data) and
// none is empty. `emptyField` gets the 1-based first empty field, 0 when none is.
bool isColumnNames(const std::vector<std::string_view>& fields, long& emptyField) {
    emptyField = 0;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (fields[f].empty()) {
            // The search goes on after an empty field, because a number further along still makes
            // the line data.
            if (emptyField == 0) emptyField = static_cast<long>(f) + 1;
        } else if (isWholeCNumber(fields[f])) {
            return false;
        }
    }
    return emptyField == 0;
}

// Always returns false, so a caller can write `return refuse(...)`. Line or field 0 means that the
// message has no such place. The other members of `error` stay as they are, which lets callers set
// them before the call.
bool refuse(PointsError& error, long line, long field, std::string message) {
    error.line = line;
    error.field = field;
    error.message = std::move(message);
    return false;
}

std::string plural(long n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

bool isDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number of a column list; false when it is too long to be one.
bool columnNumber(std::string_view digits, long& number) {
    // from_chars reports a number beyond the range of long as an error instead of cutting it down.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return ec == std::errc() && end == digits.data() + digits.size();
}

// A column name as it is compared and shown: without the double quotes around it.
std::string unquotedName(std::string_view field) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
    return std::string(field);
}

std::string nameList(const std::vector<std::string>& names) {
    constexpr std::size_t kShown = 10;
    std::string list;
    for (std::size_t i = 0; i < names.size() && i < kShown; ++i) list += (i ? ", " : "") + quotedExcerpt(names[i]);
    // Twelve names are shown as the first ten, then ", ... (12 columns)".
    if (names.size() > kShown) list += ", ... (" + std::to_string(names.size()) + " columns)";
    return list;
}

// The 0-based file columns of `choice` in a table whose lines have `fields` fields;
// false with `error` naming the entry that chooses no column or one twice.
bool chooseColumns(const ColumnChoice& choice, long fields, const std::vector<std::string>& names,
                   long namesLine, long dataLine, std::vector<long>& chosen, PointsError& error) {
    // The order of the choice is kept: "3,1" gives 2, 0, so the third column of the file becomes
    // the first feature.
    chosen.clear();
    if (choice.all()) {
        for (long f = 0; f < fields; ++f) chosen.push_back(f);
        return true;
    }
    std::vector<bool> taken(static_cast<std::size_t>(fields), false);
    // Takes a 0-based column and marks it, so a repeat is caught however it was written: "2,1-3"
    // fails when the range reaches column 2.
    const auto take = [&](long column, const std::string& name) {
        if (taken[column])
            return refuse(error, 0, 0,
                          "column " + std::to_string(column + 1) + (name.empty() ? "" : " (" + quotedExcerpt(name) + ")") +
                              " is chosen twice in --columns");
        taken[column] = true;
        chosen.push_back(column);
        return true;
    };
    for (const ColumnChoice::Entry& entry : choice.entries) {
        if (!entry.name.empty()) {
            if (names.empty())
                return refuse(error, 0, 0, "--columns names the column " + quotedExcerpt(entry.name) +
                                               ", but the table has no line of column names");
            // The names in the list and in the table have both lost their quotes, so they compare
            // alike. When two columns share a name, the first is found; the other can be chosen by
            // its number.
            const auto found = std::find(names.begin(), names.end(), entry.name);
            if (found == names.end())
                return refuse(error, namesLine, 0,
                              "no column is named " + quotedExcerpt(entry.name) + "; the columns are " + nameList(names));
            if (!take(static_cast<long>(found - names.begin()), entry.name)) return false;
            continue;
        }
        // Testing the end of the range is enough, as parseColumnChoice() lets through only 1 <=
        // first <= last. It also comes before the loop, so a huge range is refused without being
        // walked.
        if (entry.last > fields)
            return refuse(error, dataLine, 0,
                          "--columns chooses column " + std::to_string(entry.last) + ", but the line has " +
                              plural(fields, "field"));
        // names[c - 1] stays in bounds because the caller has checked that there are as many names
        // as fields.
        for (long c = entry.first; c <= entry.last; ++c)
            if (!take(c - 1, names.empty() ? "" : names[c - 1])) return false;
    }
    return true;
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

// An entry is a number, a range or else a name: "2" gives first = last = 2, "2-4" gives 2 and 4,
// and "x-1" is a name because "x" is not made of digits. A column whose name is a number can be
// chosen in quotes, since "3" with its quotes is not all digits. Whether the columns exist is left
// to chooseColumns(). After a failure `choice` may still hold the entries before the bad one.
bool parseColumnChoice(std::string_view text, ColumnChoice& choice, std::string& problem) {
    choice = ColumnChoice();
    std::size_t start = 0;
    while (true) {
        const std::size_t stop = text.find(',', start);
        const std::string_view entry = trimmed(text.substr(start, stop == std::string_view::npos ? stop : stop - start));
        const std::size_t dash = entry.find('-');
        ColumnChoice::Entry chosen;
        if (entry.empty()) {
            problem = "an empty entry in the column list";
            return false;
        } else if (isDigits(entry)) {
            if (!columnNumber(entry, chosen.first)) {
                problem = "no column " + quotedExcerpt(entry);
                return false;
            }
            chosen.last = chosen.first;
        } else if (dash != std::string_view::npos && isDigits(entry.substr(0, dash)) && isDigits(entry.substr(dash + 1))) {
            if (!columnNumber(entry.substr(0, dash), chosen.first) || !columnNumber(entry.substr(dash + 1), chosen.last)) {
                problem = "no columns " + quotedExcerpt(entry);
                return false;
            }
            if (chosen.first > chosen.last) {
                problem = "the range " + quotedExcerpt(entry) + " runs backwards";
                return false;
            }
        } else {
            chosen.name = unquotedName(entry);
        }
        // Catches "0" and "0-3"; chooseColumns() subtracts 1 from these numbers to get an index.
        if (chosen.name.empty() && chosen.first < 1) {
            problem = "columns are numbered from 1, not " + quotedExcerpt(entry);
            return false;
        }
        choice.entries.push_back(std::move(chosen));
        // The end is tested after the entry is stored, so a comma at the end of the list leads to
        // one more round and is refused as an empty entry.
        if (stop == std::string_view::npos) return true;
        start = stop + 1;
    }
}

std::string PointsError::text(const std::string& path) const {
    // Such a message already contains the path, and adding it again would show it twice.
    if (namesFile) return message;
    std::string where = path;
    if (line > 0) where += ": line " + std::to_string(line);
    if (field > 0) where += ", field " + std::to_string(field);
    return where + ": " + message;
}

bool readPointsText(std::string_view text, int maxItems, PointsTable& points, PointsError& error) {
    PointsReading reading;
    reading.maxItems = maxItems;
    return readPointsText(text, reading, points, error);
}

bool readPointsText(std::string_view text, const PointsReading& reading, PointsTable& points, PointsError& error) {
    const int maxItems = reading.maxItems;
    points = PointsTable();
    // First pass: the first two lines that count, and how many there are, so a table
    // too large is refused before any number is read.
    std::string_view first, second;
    long firstNo = 0, lineNo = 0, counted = 0;
    forEachLine(text, [&](std::string_view line) {
        // Skipped lines are numbered as well, so a message gives the line number an editor shows;
        // `counted` leaves them out.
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
    // A value above 0 does not yet prove a line of names: "a,,3" sets it to 2 before the 3 marks
    // the line as data. That is why the test below looks for numbers again.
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
    // The data decide the separator, not the names, which may contain blanks or commas themselves.
    // With a header, `second` is set here, because at least one item means two counted lines.
    points.separator = separatorOf(points.hasHeader ? second : first);

    // Second pass: every field of every data line.
    FeatureTable& table = points.table;
    long headerFields = 0;
    std::vector<std::string> names;
    long lineFields = 0;
    std::vector<long> chosen;  // 0-based file columns read
    long expectedFrom = 0;
    bool ok = true;
    lineNo = 0;
    forEachLine(text, [&](std::string_view line) {
        ++lineNo;
        if (isSkipped(line)) return true;
        splitFields(line, points.separator, fields);
        const long count = static_cast<long>(fields.size());
        // The header is split again, now with the separator of the data. "x y" above "1,2" becomes
        // one name against two fields and is refused at the first data line.
        if (points.hasHeader && lineNo == firstNo) {
            headerFields = count;
            for (const std::string_view name : fields) names.push_back(unquotedName(name));
            return true;
        }
        // The first data line fixes the columns and the field count for the rest of the table.
        // `ok` takes each refusal made inside the lambda, so that it becomes the result of the
        // whole function.
        if (table.items == 0) {
            if (points.hasHeader && count != headerFields)
                return ok = refuse(error, lineNo, 0,
                                   plural(count, "field") + ", but the column names on line " +
                                       std::to_string(firstNo) + " are " + std::to_string(headerFields));
            if (!chooseColumns(reading.columns, count, names, firstNo, lineNo, chosen, error)) return ok = false;
            lineFields = count;
            table.features = static_cast<int>(chosen.size());
            for (const long c : chosen) {
                // Kept from 1, as users count columns, while `chosen` stays 0-based for indexing.
                points.columns.push_back(c + 1);
                if (!names.empty()) points.columnNames.push_back(names[c]);
            }
            expectedFrom = lineNo;
        } else if (count != lineFields) {
            // The smaller count plus 1 is the place where the lines part: with 3 fields expected,
            // a line of 5 is refused at field 4, the first too many, and a line of 2 at field 3,
            // the first missing.
            return ok = refuse(error, lineNo, std::min<long>(count, lineFields) + 1,
                               plural(count, "field") + ", but line " + std::to_string(expectedFrom) +
                                   " has " + std::to_string(lineFields));
        }
        // Only chosen columns are parsed, so a column of labels does no harm when it is left out.
        // Its field still counts in the length check above.
        for (const long f : chosen) {
            double value = 0;
            std::string why;
            if (!parseField(fields[f], value, why, error.textField)) {
                error.lineFields = count;
                return ok = refuse(error, lineNo, f + 1, why);
            }
            // Values are stored item after item, table.features for each. A refusal in the middle
            // of a line leaves the values before it in the table, so `points` must not be used
            // after a failure.
            table.values.push_back(value);
        }
        points.itemLines.push_back(lineNo);
        ++table.items;
        return true;
    });
    return ok;
}

bool readPointsFile(const std::string& path, int maxItems, PointsTable& points, PointsError& error) {
    PointsReading reading;
    reading.maxItems = maxItems;
    return readPointsFile(path, reading, points, error);
}

bool readPointsFile(const std::string& path, const PointsReading& reading, PointsTable& points, PointsError& error) {
    MappedFile file;
    std::string why;
    if (!file.open(path, why)) {
        // Set before refuse(), which leaves it alone, so that text() shows the reason without
        // putting the path in front.
        error.namesFile = true;
        return refuse(error, 0, 0, why);
    }
    // The decoded text is a temporary that ends with this statement. That is enough, because
    // `points` receives numbers and copied names, not views into the text.
    const bool read = hasUtf16Mark(file.bytes())
                          ? readPointsText(decodeText(std::string(file.bytes())), reading, points, error)
                          : readPointsText(withoutUtf8Mark(file.bytes()), reading, points, error);
    // Asked after the reading and put above its result: a change in between could have caused a
    // false parse error just as well as a wrong table, so both are thrown away.
    if (file.changed()) {
        points = PointsTable();
        error = PointsError();
        return refuse(error, 0, 0, kFileChangedWhileRead);
    }
    return read;
}

// "/d/points.csv" gives "/d/points_distances.txt", in the same directory as the table.
std::string defaultDistancesPath(const std::string& pointsPath) {
    return pathWithoutExtension(pointsPath) + "_distances.txt";
}

}  // namespace pxc
