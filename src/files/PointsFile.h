#pragma once
// A table of feature vectors as people keep them: one item per line, the same number
// of numeric fields on every line, separated by commas, semicolons, tabs or runs of
// blanks (decided from the first line that is read); an optional first line of column
// names (none of its fields a number, none empty); empty lines and lines starting with
// "#" skipped; LF or CR LF; UTF-8 with or without byte-order mark (UTF-16 with a mark
// is converted). Numbers are plain decimals in the C locale, finite as doubles, as in
// the matrix files. Values quoted in a refusal are cut short and escaped.
#include <string>
#include <string_view>
#include <vector>

#include "engine/FeatureDistances.h"

namespace pxc {

enum class PointsSeparator { Comma, Semicolon, Tab, Blanks };

// "comma", "semicolon", "tab", "blanks"
const char* pointsSeparatorName(PointsSeparator separator);

struct PointsTable {
    FeatureTable table;
    bool hasHeader = false;
    PointsSeparator separator = PointsSeparator::Blanks;
    std::vector<long> itemLines;  // the 1-based file line of each item
};

// Where and why a points file was refused; line and field are 1-based, 0 when the
// fault has none.
struct PointsError {
    long line = 0;
    long field = 0;
    std::string message;
    bool namesFile = false;  // the message names the file itself (it cannot be read)
    // "<path>: line 3, field 2: 'abc' is not a number"
    std::string text(const std::string& path) const;
};

// Reads and checks the table. Tables of more than `maxItems` items are refused after
// counting the lines, before any number is read.
bool readPointsFile(const std::string& path, int maxItems, PointsTable& points, PointsError& error);
bool readPointsText(std::string_view text, int maxItems, PointsTable& points, PointsError& error);

// The matrix written for a points file by default: its folder, its name without the
// last extension, "_distances.txt".
std::string defaultDistancesPath(const std::string& pointsPath);

}  // namespace pxc
