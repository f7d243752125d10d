#pragma once
// Reading the lines of a distance matrix file on several threads: the text is split
// at line ends into one range per thread; each thread reads its lines as rows of
// values and picks their neighbours at once, keeping only the picks (and, when asked,
// the values). Applied in line order afterwards, the picks give the very graph a
// single pass gives.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/NeighbourGraph.h"
#include "engine/RowStore.h"

namespace pxc {

class MappedFile;

// Reads the values of one line. Each range has its own, so it may keep what it found.
class MatrixLineParser {
public:
    virtual ~MatrixLineParser() = default;
    // Appends the values of `line` to `row`; false when the line is at fault, which ends
    // the reading of its range's values (its lines are still counted).
    virtual bool parseLine(std::string_view line, std::vector<double>& row) = 0;
};

// The values of a line as the runs read them: its whitespace-separated tokens, each
// read by parseMatrixToken. Never at fault.
class TokenLineParser : public MatrixLineParser {
public:
    bool parseLine(std::string_view line, std::vector<double>& row) override;
};

using MatrixLineParserFactory = std::function<std::unique_ptr<MatrixLineParser>()>;

// What one range of lines gave; line numbers are 0-based within the range.
struct MatrixRange {
    long lines = 0;
    long faultLine = -1;      // the line the parser refused, -1: none
    long firstCount = -1;     // values of the range's first line read
    long otherLine = -1;      // the first line read with another number of values, -1: none
    long otherCount = 0;
    bool beyondLimit = false;  // lines not read: the file has more than the limit
    RowPicks picks;            // of every line read before the fault, if any
    RowStore rows;             // the values of those lines, when kept
    std::unique_ptr<MatrixLineParser> parser;  // the range's parser, with what it found
};

struct MatrixRowsSettings {
    int knear = 5;
    bool keepRows = false;
    int threads = 0;          // 0: one per core (one for a small text)
    long lineLimit = 5000;    // values are read from no more lines than this in all
};

struct MatrixRows {
    long long lines = 0;
    std::vector<MatrixRange> ranges;

    // True when every line was read and holds as many values as the text has lines:
    // then line r is row r of the matrix.
    bool square() const;
};

// Reads the lines of `text` (a file's bytes after a byte-order mark). `file`, when
// given, is the mapping `text` lies in: its pages are given back as they are read.
MatrixRows readMatrixRows(std::string_view text, const MappedFile* file, const MatrixRowsSettings& settings,
                          const MatrixLineParserFactory& makeParser);

}  // namespace pxc
