/*
 * Draws a report as blocks of table cells on top of PdfDocument: a title bar, parameters read by
 * line position from an experiment file, and a result table in one of three forms. The blocks
 * share the page position and the current font and colours, so each sets its font before it
 * measures or draws. A table row first wraps its last column with getArrayString, takes its height
 * from the number of lines, draws the fixed cells at that height and then has writeMemberBlock
 * draw the lines beside them.
 */
#include "report/KelvoPdfReport.h"

#include <algorithm>
#include <string_view>

#include "files/TextFile.h"

namespace pxc {

namespace {

constexpr double kLineHeight = 6.0;
// Both limits keep a whole row on one page: A4 with 20 mm margins above and below leaves 257 mm,
// and 40 lines of 6 mm take 240 mm. A limit above 42 would let a row run past the bottom margin.
constexpr int kMaxMemberLinesEvaluation = 21;
constexpr int kMaxMemberLinesTree = 40;
// Wrap widths in mm, below the 80 and 60 mm of their columns: getArrayString does not measure the
// separators between items, so a drawn line is wider than this.
constexpr int kMemberWrapEvaluation = 48;
constexpr int kMemberWrapTree = 40;
// More cluster numbers than the cut rows of a size table can show (21 lines hold
// fewer than 600 numbers even of one digit).
constexpr std::size_t kMaxListedClusterNumbers = 1000;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string trimRight(std::string s) {
    while (!s.empty() && isBlank(s.back())) s.pop_back();
    return s;
}

std::string trimBoth(const std::string& s) {
    std::size_t b = 0;
    while (b < s.size() && isBlank(s[b])) ++b;
    std::size_t e = s.size();
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// The text before the first `c`; all of it when there is none.
std::string beforeFirst(const std::string& s, char c) {
    const std::size_t p = s.find(c);
    return p == std::string::npos ? s : s.substr(0, p);
}

// The text after the first `c`; empty when there is none.
std::string afterFirst(const std::string& s, char c) {
    const std::size_t p = s.find(c);
    return p == std::string::npos ? std::string() : s.substr(p + 1);
}

// The experiment file's lines; false when it cannot be read.
bool readLines(const std::string& path, std::vector<std::string>& lines) {
    std::string text;
    std::string error;
    if (!readTextFile(path, text, error)) return false;
    lines.clear();
    for (std::string_view line : splitLines(text)) lines.emplace_back(line);
    return true;
}

}  // namespace

MyPdf::MyPdf() {
    // The margins come before AddPage, which places the writing position at the left and top
    // margin.
    SetMargins(25, 20, 20);
    SetAutoPageBreak(true, 20);
    AddPage();
}

void MyPdf::WriteMyTitle(const std::string& title) {
    m_myTitle = title;
    SetFont("Arial", "B", 16);
    SetTextColour(255, 255, 255);
    SetFillColour(78, 123, 190);
    Cell(160, kLineHeight, title, kBorderNone, PdfMove::NextLine, PdfAlign::Centre, true);
}

void MyPdf::SetFontForPartCaptions() {
    SetFont("Arial", "BU", 11);
    SetTextColour(10, 10, 10);
}

// The caption's fill colour stays set after SetFontForTableValues, so rows call setRowFill before
// their first filled cell.
void MyPdf::SetFontForTableCaptions() {
    SetFont("Arial", "B", 11);
    SetTextColour(255);
    SetFillColour(78, 123, 190);
}

void MyPdf::SetFontForTableValues() {
    SetFont("Arial", "", 10);
    SetTextColour(0);
}

void MyPdf::setRowFill(int rowIndex) {
    if (rowIndex % 2 == 0)
        SetFillColour(255, 255, 255);
    else
        SetFillColour(188, 207, 230);
}

// Values are picked by 0-based line index, so the file's line order is part of its format: one
// inserted line would put the values under the wrong labels. An unreadable file leaves this block
// out of the report; a file that ends early gives empty values in the full layout.
void MyPdf::WriteParameterTable(const std::string& pathExperiment) {
    std::vector<std::string> lines;
    if (!readLines(pathExperiment, lines)) return;
    const auto line = [&](std::size_t n) { return n < lines.size() ? lines[n] : std::string(); };

    Ln();
    SetFontForPartCaptions();
    Cell(80, kLineHeight, "Parameters:", kBorderNone, PdfMove::NextLine, PdfAlign::Left, false);

    SetFontForTableValues();
    struct ParameterRow {
        const char* leftLabel;
        std::size_t leftLine;
        const char* rightLabel;
        std::size_t rightLine;
    };
    static const ParameterRow rows[] = {
        {"k nearest neighbors", 1, "T_min", 7},
        {"Minimal cluster detection size", 2, "T_max", 8},
        {"Number of Potts spin values (q)", 4, "NT_Steps", 9},
        {"Number of Monte-Carlo steps (MC)", 5, "Delta T_min", 10},
        {"Detection threshold (th)", 6, "min_steps", 3},
    };
    for (const ParameterRow& row : rows) {
        Cell(80, kLineHeight, std::string(row.leftLabel) + " = " + line(row.leftLine), kBorderAll,
             PdfMove::Right);
        Cell(80, kLineHeight, std::string(row.rightLabel) + " = " + line(row.rightLine),
             kBorderAll, PdfMove::NextLine);
    }
    // The empty second cell completes the row's frame and returns to the left margin.
    if (line(14) == "Sequential Clustering") {
        Cell(80, kLineHeight, "Tolerance = " + line(11) + "%", kBorderAll, PdfMove::Right);
        Cell(80, kLineHeight, "", kBorderAll, PdfMove::NextLine);
    }
    Cell(80, kLineHeight, "", kBorderNone, PdfMove::NextLine);
    Cell(80, kLineHeight, "Matrix file: " + line(13), kBorderNone, PdfMove::NextLine);
    // This cell leaves the position to its right, so the first empty cell ends the line and the
    // second adds a blank one.
    Cell(80, kLineHeight, "Experiment file: " + pathExperiment, kBorderNone, PdfMove::Right);
    Cell(80, kLineHeight, "", kBorderNone, PdfMove::NextLine);
    Cell(80, kLineHeight, "", kBorderNone, PdfMove::NextLine);
}

// Stacks cells so that they look like one frame: Below keeps the column for the next line, and
// NextLine on the last one returns to the left margin under the row. lines must hold at least one
// entry, or the position stays beside the row; getArrayString ensures that.
void MyPdf::writeMemberBlock(double width, const std::vector<std::string>& lines, bool fill) {
    if (lines.size() == 1) {
        Cell(width, kLineHeight, lines[0], kBorderAll, PdfMove::NextLine, PdfAlign::Left, fill);
        return;
    }
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k == 0)
            Cell(width, kLineHeight, lines[k], kBorderLeft | kBorderRight | kBorderTop,
                 PdfMove::Below, PdfAlign::Left, fill);
        else if (k + 1 < lines.size())
            Cell(width, kLineHeight, lines[k], kBorderLeft | kBorderRight, PdfMove::Below,
                 PdfAlign::Left, fill);
        else
            Cell(width, kLineHeight, lines[k], kBorderLeft | kBorderRight | kBorderBottom,
                 PdfMove::NextLine, PdfAlign::Left, fill);
    }
}

void MyPdf::writeResultsCaption(const std::string& T_current) {
    SetFontForPartCaptions();
    Cell(80, kLineHeight, "Results:", kBorderNone, PdfMove::NextLine);
    SetTextColour(0, 0, 0);
    SetFont("Arial", "", 10);
    Cell(80, kLineHeight, "T = " + T_current, kBorderNone, PdfMove::NextLine);
}

// The first cell has the full row height, so a page break happens there, before the row starts,
// and the member lines then fit beside it.
bool MyPdf::writeListRow(int rowIndex, const std::string& first, const std::string& second,
                         const std::string& list) {
    setRowFill(rowIndex);
    std::vector<std::string> lines;
    getArrayString(lines, trimRight(list), kMemberWrapEvaluation);
    // A list of 30 lines becomes 21: the first 20 stay and the last holds the mark that the
    // callers explain in a note under the table.
    const bool cut = lines.size() > kMaxMemberLinesEvaluation;
    if (cut) {
        lines.resize(kMaxMemberLinesEvaluation);
        lines.back() = "... *";
    }
    const double height = static_cast<double>(lines.size()) * kLineHeight;
    Cell(40, height, first, kBorderAll, PdfMove::Right, PdfAlign::Centre, true);
    Cell(40, height, second, kBorderAll, PdfMove::Right, PdfAlign::Centre, true);
    writeMemberBlock(80, lines, true);
    return cut;
}

void MyPdf::WriteResultTable(int anzZeilen, const std::vector<ReportClusterRow>& array,
                             const std::string& T_current, const std::string& path_evaluate) {
    writeResultsCaption(T_current);

    SetFontForTableCaptions();
    Cell(40, kLineHeight, "Cluster number", kBorderAll, PdfMove::Right, PdfAlign::Centre, true);
    Cell(40, kLineHeight, "Cluster size", kBorderAll, PdfMove::Right, PdfAlign::Centre, true);
    Cell(80, kLineHeight, "Members (Points Nr)", kBorderAll, PdfMove::NextLine, PdfAlign::Centre,
         true);

    SetFontForTableValues();
    bool flag_meldung = false;
    // Never read past the rows the caller holds, whatever count it passes.
    const int rows = std::min<int>(anzZeilen, static_cast<int>(array.size()));
    for (int i = 0; i < rows; ++i) {
        const ReportClusterRow& row = array[static_cast<std::size_t>(i)];
        if (writeListRow(i, row.clusterNumber, row.clusterSize, row.clusterMember)) flag_meldung = true;
    }
    if (flag_meldung) {
        Cell(80, kLineHeight, "", kBorderNone, PdfMove::NextLine);
        Cell(80, kLineHeight, "* See " + path_evaluate + " for more detail.", kBorderNone,
             PdfMove::Right, PdfAlign::Left, false);
    }
}

void MyPdf::WriteClusterSizeTable(const Evaluation& evaluation, const std::string& path_evaluate) {
    writeResultsCaption(evaluation.temperatureText);
    Cell(80, kLineHeight,
         std::to_string(evaluation.points) + " points in " + std::to_string(evaluation.clusters.size()) +
             " clusters; the members of every cluster are in " + path_evaluate,
         kBorderNone, PdfMove::NextLine);

    SetFontForTableCaptions();
    Cell(40, kLineHeight, "Cluster size", kBorderAll, PdfMove::Right, PdfAlign::Centre, true);
    Cell(40, kLineHeight, "Clusters", kBorderAll, PdfMove::Right, PdfAlign::Centre, true);
    Cell(80, kLineHeight, "Cluster numbers", kBorderAll, PdfMove::NextLine, PdfAlign::Centre, true);

    SetFontForTableValues();
    bool cut = false;
    int row = 0;
    for (const EvaluationSizeRow& size : evaluation.sizes) {
        std::string numbers;
        // Past what the row shows the numbers would only be dropped again.
        const std::size_t shown = std::min<std::size_t>(size.clusterNumbers.size(), kMaxListedClusterNumbers);
        for (std::size_t k = 0; k < shown; ++k) numbers += std::to_string(size.clusterNumbers[k]) + ", ";
        // The count comes from the full list, so 5000 clusters of one size show as 5000 although
        // 1000 numbers are joined.
        if (writeListRow(row++, std::to_string(size.size), std::to_string(size.clusterNumbers.size()), numbers))
            cut = true;
    }
    if (cut) {
        Cell(80, kLineHeight, "", kBorderNone, PdfMove::NextLine);
        Cell(80, kLineHeight, "* See " + path_evaluate + " for more detail.", kBorderNone,
             PdfMove::Right, PdfAlign::Left, false);
    }
}

// Looks for the header, then turns each later line with a colon into a table row. A record whose
// last part has no 'c' is a leaf and takes the following line as its members. The captions are
// drawn before the file is read, so they stay on the page even when it cannot be read.
int MyPdf::WriteResultTableFromFile(const std::string& pathExperiment) {
    SetFontForPartCaptions();
    Cell(80, kLineHeight, "Results:", kBorderNone, PdfMove::NextLine);
    SetFontForTableCaptions();
    for (const char* caption : {"Cluster", "Size", "T ferro", "T cl", "ST"})
        Cell(20, kLineHeight, caption, kBorderAll, PdfMove::Right, PdfAlign::Centre, true);
    Cell(60, kLineHeight, "Members", kBorderAll, PdfMove::NextLine, PdfAlign::Centre, true);

    SetFontForTableValues();
    std::vector<std::string> lines;
    if (!readLines(pathExperiment, lines)) return 0;

    int strNrResults = 0;
    int recordsWritten = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line == "[Results]") {
            // The first header counts, and index 20 gives line number 21. Adding 1 also keeps a
            // header on the first line apart from the 0 for none.
            if (strNrResults == 0) strNrResults = static_cast<int>(n) + 1;
            continue;
        }
        if (strNrResults == 0 || line.find(':') == std::string::npos) continue;

        // A line such as 7: n=40, a=0.05, c=0.09 gives 7, 40 and 0.05 here and leaves 0.05, c=0.09
        // in str_temp.
        const std::string Value_c1 = beforeFirst(line, ':');
        std::string str_temp = afterFirst(line, '=');
        const std::string Value_c2 = beforeFirst(str_temp, ',');
        str_temp = afterFirst(str_temp, '=');
        const std::string Value_c3 = beforeFirst(str_temp, ',');
        // In that example the rest has a 'c' and no 's', so Value_c4 becomes 0.09 and Value_c5
        // stays empty. With s=0.04 in its place Value_c5 is 0.04 and the members are on the next
        // line.
        const std::string Value_c5 =
            str_temp.find('s') != std::string::npos ? afterFirst(str_temp, '=') : std::string();
        std::string Value_c4;
        std::string Value_c6;
        bool lastLine = false;
        if (str_temp.find('c') != std::string::npos) {
            Value_c4 = afterFirst(str_temp, '=');
            Value_c6 = "-  ";
        } else if (n + 1 < lines.size()) {
            // Moving n on keeps the member line from being read as a record of its own.
            Value_c6 = lines[++n];  // the leaf's member line
        } else {
            lastLine = true;  // member line missing: empty list, and the scan ends
        }

        setRowFill(recordsWritten);
        std::vector<std::string> memberLines;
        // An empty list still gives one empty line, so the row is at least 6 mm high.
        getArrayString(memberLines, trimRight(Value_c6), kMemberWrapTree);
        if (memberLines.size() > kMaxMemberLinesTree) {
            memberLines.resize(kMaxMemberLinesTree);
            memberLines.back() = "...";
        }
        const double height = static_cast<double>(memberLines.size()) * kLineHeight;
        for (const std::string& value : {Value_c1, Value_c2, Value_c3, Value_c4, Value_c5})
            Cell(20, height, value, kBorderAll, PdfMove::Right, PdfAlign::Centre, true);
        writeMemberBlock(60, memberLines, true);
        ++recordsWritten;
        if (lastLine) break;
    }
    return strNrResults;
}

// Fills each line as far as it goes: strVorher collects the items for measuring, strTemp the same
// items as drawn. If two items of 1,2,3 fit, the third makes strVorher too wide, so "1, 2," is
// pushed and 3 opens the next line. The cell's font must be set before the call, since the widths
// depend on it, and callers that use the line count as a row height must pass an empty arr.
int MyPdf::getArrayString(std::vector<std::string>& arr, const std::string& strValue,
                          int cellWidth) {
    std::string strTemp;
    std::string strVorher;
    std::string strRest = strValue;
    bool ende = false;
    while (!ende) {
        const std::size_t comma = strRest.find(',');
        std::string strNext = trimBoth(strRest.substr(0, comma));
        strRest = (comma == std::string::npos) ? std::string() : strRest.substr(comma + 1);
        strVorher += strNext;
        // An item keeps the comma that followed it, so a list written with a
        // separator after every item keeps it after its last item too.
        if (comma != std::string::npos) strNext += ",";
        // The rest is also empty after a trailing comma, so "1,2," ends with 2 and adds no empty
        // item.
        if (strRest.empty()) ende = true;
        if (GetStringWidth(strVorher) > cellWidth) {
            arr.push_back(trimBoth(strTemp));
            strVorher = strNext;
            strTemp = strNext;
        } else {
            if (!strTemp.empty()) strTemp += " ";
            strTemp += strNext;
        }
    }
    arr.push_back(trimBoth(strTemp));
    return static_cast<int>(arr.size());
}

bool MyPdf::SaveReport(const std::string& pathReport) {
    return SaveAsFile(pathReport);
}

}  // namespace pxc
