#pragma once
// The strict reading of a superparamagnetic run's records, line by line as the run
// writes them: after "[Results 1]" one size line "TEMPERATURE SIZE" per label of each
// temperature (the size a whole number of points), after "[Results 2]" one label line
// per point holding one positive label per temperature. The sizes of each temperature
// must be the counts of its labels: label l of a temperature is held by as many points
// as its l-th size line says. This cross-check also finds a value cut short or edited.
// A file that ends inside the records (a run that did not finish) is incomplete; a
// record that no run writes is malformed; either is named with its line.
#include <string>
#include <string_view>
#include <vector>

namespace pxc {

// One size line: a temperature and the size of one of its clusters (a point of the
// diagram of cluster sizes).
struct ClusterSizePoint {
    double temperature = 0;
    double size = 0;
};

struct ResultRecords {
    std::vector<ClusterSizePoint> sizes;   // in file order, up to the first fault
    long firstSizeLine = 0;                // line number (1-based) of sizes[0]
    std::vector<std::vector<int>> labels;  // one row per label line; rows after a fault stay short
    long firstLabelLine = 0;               // line number of labels[0]
    std::size_t labelsRead = 0;
    std::string malformed;   // "line N ..." of the first record no run writes, or ""
    bool endsEarly = false;  // the text ends inside a record: the run was cut short there
    bool lastLineOpen = false;  // the last label line has no line end (its last value may be cut)
};

// The size lines from text offset `start` (just after "[Results 1]", line number
// `firstLine`) up to "[Results 2]" or the end.
void readSizeLines(std::string_view text, std::size_t start, long firstLine, ResultRecords& records);

// The label lines from text offset `start` (just after "[Results 2]", line number
// `firstLine`) to the end: `temperatures` labels on each, at most `points` lines
// when the run has temperatures.
void readLabelLines(std::string_view text, std::size_t start, long firstLine, std::size_t temperatures,
                    std::size_t points, ResultRecords& records);

// The cross-check of whole records: each temperature's labels counted against its size
// lines. `blockStart[j]` is the index in records.sizes of temperature j's first size
// line, with one more entry (sizes.size()) at the end; `temperatureTexts[j]` its text.
// Empty when every count matches, else why not ("at temperature ...").
std::string sizesAgainstLabels(const ResultRecords& records, const std::vector<std::size_t>& blockStart,
                               const std::vector<std::string>& temperatureTexts);

}  // namespace pxc
