#pragma once
// A table of feature vectors as people keep them: one item per line, the same number
// of numeric fields on every line, separated by commas, semicolons, tabs or runs of
// blanks (decided from the first line that is read); an optional first line of column
// names (none of its fields a number, none empty); empty lines and lines starting with
// "#" skipped; LF or CR LF; UTF-8 with or without byte-order mark (UTF-16 with a mark
// is converted). Numbers are plain decimals in the C locale, finite as doubles, as in
// the matrix files. Values quoted in a refusal are cut short and escaped. A choice of
// columns reads only those (a column of words beside the numbers can be left out);
// every line must still have the same number of fields.
#include <string>
#include <string_view>
#include <vector>

#include "engine/FeatureDistances.h"

namespace pxc {

enum class PointsSeparator { Comma, Semicolon, Tab, Blanks };

// "comma", "semicolon", "tab", "blanks"
const char* pointsSeparatorName(PointsSeparator separator);

// The columns a table is read from, in the order given: 1-based numbers, ranges and
// names of the line of column names, as in "1-3,5,petal_width". None: every column.
struct ColumnChoice {
    struct Entry {
        std::string name;  // a column name, or "" for the numbers first..last
        long first = 0;
        long last = 0;
    };
    std::vector<Entry> entries;
    bool all() const { return entries.empty(); }
};

// False with `problem` ("empty entry", "range '5-3' runs backwards", ...) when `text`
// is no list of columns.
bool parseColumnChoice(std::string_view text, ColumnChoice& choice, std::string& problem);

struct PointsReading {
    int maxItems = 0;      // tables of more items are refused after counting the lines
    ColumnChoice columns;  // every other column of a line is only counted, never read
};

struct PointsTable {
    FeatureTable table;
    bool hasHeader = false;
    PointsSeparator separator = PointsSeparator::Blanks;
    std::vector<long> itemLines;  // the 1-based file line of each item
    std::vector<long> columns;    // the 1-based file column of each feature
    std::vector<std::string> columnNames;  // the name of each feature (tables with column names)
};

// Where and why a points file was refused; line and field are 1-based, 0 when the
// fault has none.
struct PointsError {
    long line = 0;
    long field = 0;
    std::string message;
    bool namesFile = false;  // the message names the file itself (it cannot be read)
    bool textField = false;  // a field holds a word, not a number: a column to leave out?
    long lineFields = 0;     // the fields of the line at fault (textField)
    // "<path>: line 3, field 2: 'abc' is not a number"
    std::string text(const std::string& path) const;
};

// Reads and checks the table. Tables of more than `maxItems` items are refused after
// counting the lines, before any number is read.
bool readPointsFile(const std::string& path, const PointsReading& reading, PointsTable& points, PointsError& error);
bool readPointsText(std::string_view text, const PointsReading& reading, PointsTable& points, PointsError& error);
// Every column.
bool readPointsFile(const std::string& path, int maxItems, PointsTable& points, PointsError& error);
bool readPointsText(std::string_view text, int maxItems, PointsTable& points, PointsError& error);

// The matrix written for a points file by default: its folder, its name without the
// last extension, "_distances.txt".
std::string defaultDistancesPath(const std::string& pointsPath);

}  // namespace pxc
