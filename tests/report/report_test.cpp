// The experiment report read back with pdftotext: title, parameter table, both result
// tables with their shading-independent content, the cuts of long member lists, the
// footnote, page breaks, and the wrapping of member lists.
#include "report/KelvoPdfReport.h"

#include <gtest/gtest.h>

#include <regex>

#include "report/report_fixture.h"

namespace pxc {
namespace {

using testing::contains;
using testing::experimentText;
using testing::memberLine;
using testing::occurrences;
using testing::ScratchDir;

// Runs of blanks collapsed, so table rows can be matched whatever the column gaps.
std::string squeezed(const std::string& text) {
    // Line ends are kept, so a pattern such as "\n 1 3 " still ties a row to the start of its
    // line. The row's indent shrinks to one blank, which is why the expected rows begin with "\n
    // ".
    return std::regex_replace(text, std::regex("[ ]+"), " ");
}

// Writes an experiment file into a scratch folder, builds a report from it in the order title,
// parameters, results, and returns the saved PDF's text. The PDF stays in `dir` until the test
// ends, so a test can read it again, for instance page by page.
class Report : public ::testing::Test {
protected:
    // Returns the path of the file written. A second call with the same name replaces the first
    // file, and a folder within `name` must exist beforehand.
    std::string experiment(bool sequential, const std::string& records,
                           const std::string& name = "exp.txt") {
        const std::string path = dir / name;
        testing::writeFile(path, experimentText(sequential, records));
        return path;
    }
    // Writes a sequential report of `records` and returns its text.
    std::string sequentialReport(const std::string& records, int* resultsLine = nullptr) {
        const std::string path = experiment(true, records);
        MyPdf pdf;
        pdf.WriteMyTitle("Sequential Clustering");
        pdf.WriteParameterTable(path);
        const int line = pdf.WriteResultTableFromFile(path);
        if (resultsLine) *resultsLine = line;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns a string.
        EXPECT_TRUE(pdf.SaveReport(dir / "exp.pdf")) << pdf.Error();
        return testing::pdfText(dir / "exp.pdf");
    }
    // The cluster rows come from the caller; the experiment file has no records and serves the
    // parameter table. `evaluatePath` is the path that the footnote names.
    std::string evaluationReport(const std::vector<ReportClusterRow>& rows,
                                 const std::string& evaluatePath = "/data/exp_evaluate.txt") {
        const std::string path = experiment(false, "");
        MyPdf pdf;
        pdf.WriteMyTitle("Superparamagnetic Clustering");
        pdf.WriteParameterTable(path);
        pdf.WriteResultTable(static_cast<int>(rows.size()), rows, "0.050000", evaluatePath);
        EXPECT_TRUE(pdf.SaveReport(dir / "exp_T.pdf")) << pdf.Error();
        return testing::pdfText(dir / "exp_T.pdf");
    }
    ScratchDir dir;
};

// The inner node 0 has a T_cl value and no member line, while each leaf is followed by its
// members. Of the two leaves, only the odd one carries s_T.
const char* const kTreeRecords =
    "0: Size=6, T_ferro=0.05, T_cl=0.04\n"
    "1: Size=3, T_ferro=0.03, s_T=0.1\n"
    "1, 2, 5, \n"
    "2: Size=3, T_ferro=0.02\n"
    "3, 4, 6, \n";

TEST_F(Report, ParameterCellsCarryLabelAndFileLine) {
    int resultsLine = -1;
    const std::string text = sequentialReport(kTreeRecords, &resultsLine);
    // The results begin behind the 16 input lines that experimentText writes; 0 would mean that
    // none were found.
    EXPECT_EQ(resultsLine, 16);
    // Each entry joins a label to its value from the file, so reading one line too early or too
    // late would pair labels with wrong values and fail here.
    const std::string cells[] = {
        "Sequential Clustering", "Parameters:",
        "k nearest neighbors = 5", "T_min = 0",
        "Minimal cluster detection size = 15", "T_max = 1",
        "Number of Potts spin values (q) = 10", "NT_Steps = 110",
        "Number of Monte-Carlo steps (MC) = 200", "Delta T_min = 0.001",
        "Detection threshold (th) = 0.7", "min_steps = 4",
        "Tolerance = 5%", "Matrix file: C:/data/m.txt",
        "Experiment file: " + (dir / "exp.txt"),
    };
    for (const std::string& cell : cells) EXPECT_TRUE(contains(text, cell)) << cell << "\n" << text;
}

TEST_F(Report, ToleranceRowOnlyForSequentialExperiments) {
    const std::string spmc = evaluationReport({{"1", "6", "1, 2, 3, 4, 5, 6, "}});
    EXPECT_TRUE(contains(spmc, "Superparamagnetic Clustering"));
    // Shows that the table was drawn down to min_steps, so the missing Tolerance row is not just
    // the result of an empty table.
    EXPECT_TRUE(contains(spmc, "min_steps = 4"));
    EXPECT_FALSE(contains(spmc, "Tolerance"));
    EXPECT_TRUE(contains(sequentialReport(kTreeRecords), "Tolerance = 5%"));
}

TEST_F(Report, TreeRowsShowInnerNodesAndLeaves) {
    const std::string text = squeezed(sequentialReport(kTreeRecords +
                                                      std::string("11: Size=0, T_ferro=0\n\n")));
    EXPECT_TRUE(contains(text, "Cluster Size T ferro T cl ST Members")) << text;
    EXPECT_TRUE(contains(text, "\n 0 6 0.05 0.04 -\n")) << text;   // inner node
    // A leaf has no T cl, and squeezing closes that empty column: 0.03 is T ferro and 0.1 is ST,
    // although they stand side by side.
    EXPECT_TRUE(contains(text, "\n 1 3 0.03 0.1 1, 2, 5,\n")) << text;  // odd leaf: ST
    EXPECT_TRUE(contains(text, "\n 2 3 0.02 3, 4, 6,\n")) << text;      // even leaf
    EXPECT_TRUE(contains(text, "\n 11 0 0\n")) << text;                 // leaf without points
}

TEST_F(Report, TreeFileFaults) {
    // A leaf on the last line: empty members, and the scan ends there.
    const std::string cut = squeezed(sequentialReport("0: Size=2, T_ferro=0.01"));
    EXPECT_TRUE(contains(cut, "\n 0 2 0.01\n")) << cut;

    // No "[Results]" line: no rows, 0 returned.
    testing::writeFile(dir / "plain.txt", "[Input]\n1: not a record\n");
    MyPdf pdf;
    EXPECT_EQ(pdf.WriteResultTableFromFile(dir / "plain.txt"), 0);

    // No file: no parameter table at all, the result table's header only.
    MyPdf missing;
    missing.WriteMyTitle("Sequential Clustering");
    missing.WriteParameterTable(dir / "none.txt");
    EXPECT_EQ(missing.WriteResultTableFromFile(dir / "none.txt"), 0);
    // A missing experiment file does not put the document into an error state, so it can still be
    // saved.
    ASSERT_TRUE(missing.SaveReport(dir / "none.pdf"));
    const std::string text = testing::pdfText(dir / "none.pdf");
    EXPECT_FALSE(contains(text, "Parameters:"));
    EXPECT_TRUE(contains(text, "Results:"));
    EXPECT_TRUE(contains(squeezed(text), "Cluster Size T ferro T cl ST Members"));
}

TEST_F(Report, ShortExperimentFileGivesEmptyValues) {
    testing::writeFile(dir / "short.txt", "[Input]\n5\n15\n");
    MyPdf pdf;
    pdf.WriteParameterTable(dir / "short.txt");
    ASSERT_TRUE(pdf.SaveReport(dir / "short.pdf"));
    const std::string text = testing::pdfText(dir / "short.pdf");
    EXPECT_TRUE(contains(text, "Minimal cluster detection size = 15"));
    // The file ends after two values, so this label has nothing behind its equals sign. Both forms
    // are accepted, as the blank after the sign may or may not survive in the extracted text.
    EXPECT_TRUE(contains(text, "min_steps =\n") || contains(text, "min_steps = \n")) << text;
    EXPECT_FALSE(contains(text, "Tolerance"));
}

TEST_F(Report, EvaluationTableRowsAndTemperature) {
    // The members "3, 2, " are out of order on purpose of the check: they must be printed as
    // given, not sorted.
    const std::string text = squeezed(evaluationReport({{"1", "2", "1, 4, "}, {"2", "2", "3, 2, "}}));
    EXPECT_TRUE(contains(text, "Results:"));
    EXPECT_TRUE(contains(text, "T = 0.050000"));
    EXPECT_TRUE(contains(text, "Cluster number Cluster size Members (Points Nr)")) << text;
    EXPECT_TRUE(contains(text, "\n 1 2 1, 4,\n")) << text;
    EXPECT_TRUE(contains(text, "\n 2 2 3, 2,\n")) << text;
    EXPECT_FALSE(contains(text, "* See"));
}

TEST_F(Report, LongMemberListsAreCutWithOneFootnote) {
    const std::string evaluatePath = "/data/exp_evaluate.txt";
    // The first and third lists are too long and the second fits, so two marks must share one
    // footnote. The third list starts at 1001 to keep its numbers apart from those of the first.
    const std::string text = evaluationReport(
        {{"1", "600", memberLine(1, 600)}, {"2", "3", "601, 602, 603, "}, {"3", "600", memberLine(1001, 1600)}},
        evaluatePath);
    EXPECT_EQ(occurrences(text, "... *"), 2) << text;
    EXPECT_EQ(occurrences(text, "* See " + evaluatePath + " for more detail."), 1) << text;
    EXPECT_TRUE(contains(text, "601, 602, 603,"));
    // The comma keeps the 600 of the size column out of the match, and the leading blank does the
    // same for 1600.
    EXPECT_FALSE(contains(text, " 600,"));  // the end of a cut list is not shown

    // Exactly 21 lines in the first cluster's block: 20 lines of numbers and the mark.
    MyPdf measure;
    // Widths depend on the current font, so the table's font must be set before the same list is
    // wrapped again to learn where its lines break.
    measure.SetFontForTableValues();
    std::vector<std::string> lines;
    EXPECT_GT(measure.getArrayString(lines, memberLine(1, 600), 48), 21);
    // Index 19 is the 20th line, the last one drawn; the mark takes the place of index 20.
    EXPECT_TRUE(contains(text, lines[19])) << lines[19];
    EXPECT_FALSE(contains(text, lines[20] + "\n")) << lines[20];
}

TEST_F(Report, TreeMemberListsAreCutAtFortyLinesWithoutFootnote) {
    const std::string text =
        sequentialReport("0: Size=2000, T_ferro=0\n" + memberLine(1, 2000) + "\n");
    EXPECT_TRUE(contains(text, "...")) << text;
    EXPECT_FALSE(contains(text, "... *"));
    EXPECT_FALSE(contains(text, "* See"));
    // The size column prints 2000 without a comma, so only a member could match.
    EXPECT_FALSE(contains(text, "2000,"));
    MyPdf measure;
    measure.SetFontForTableValues();
    std::vector<std::string> lines;
    // This 40 is the width limit for the member column of the tree table, not the limit of forty
    // lines.
    measure.getArrayString(lines, memberLine(1, 2000), 40);
    // Fatal, because the checks below read index 39.
    ASSERT_GT(lines.size(), 40u);
    // Forty lines in all: 39 lines of numbers, up to index 38, and the mark in place of index 39.
    EXPECT_TRUE(contains(text, lines[38]));
    EXPECT_FALSE(contains(text, lines[39]));
}

TEST_F(Report, TableContinuesOnTheNextPageAtItsColumns) {
    // 30 leaves of 120 points: about 6 lines each, more than one page holds.
    std::string records = "0: Size=3600, T_ferro=0.1, T_cl=0.2\n";
    // Leaf k holds the points k * 120 + 1 to k * 120 + 120, for k = 1 those from 121 to 240, so a
    // point number belongs to one leaf only.
    for (int k = 0; k < 30; ++k)
        records += std::to_string(100000000 + k) + ": Size=120, T_ferro=0.01\n" +
                   memberLine(k * 120 + 1, k * 120 + 120) + "\n";
    // The returned text is not needed; the saved exp.pdf is read again below, split into pages.
    sequentialReport(records);
    const auto pages = testing::pdfPages(dir / "exp.pdf");
    ASSERT_GE(pages.size(), 2u);
    // Every row is whole on one page: its first and last member on the same page.
    for (int k = 0; k < 30; ++k) {
        // The blank and the comma delimit the whole number: " 1," is not found in " 121,".
        const std::string first = " " + std::to_string(k * 120 + 1) + ",";
        const std::string last = " " + std::to_string(k * 120 + 120) + ",";
        int firstPage = -1, lastPage = -1;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            if (firstPage < 0 && contains(pages[p], first)) firstPage = static_cast<int>(p);
            if (contains(pages[p], last)) lastPage = static_cast<int>(p);
        }
        // Two numbers that were not found would both leave -1 and pass as equal, so the first must
        // be shown to exist.
        EXPECT_GE(firstPage, 0) << k;
        EXPECT_EQ(firstPage, lastPage) << k;
    }
}

TEST_F(Report, LongPathsRunOnPastTheirCell) {
    const std::string longDir = "folder-with-a-rather-long-name/and-another-level-x";
    // The folders must be there before the experiment is written, since writeFile does not report
    // a failure.
    ASSERT_EQ(::system(("mkdir -p '" + (dir / longDir) + "'").c_str()), 0);
    const std::string path = experiment(true, kTreeRecords, longDir + "/e.txt");
    MyPdf pdf;
    pdf.WriteMyTitle("Sequential Clustering");
    pdf.WriteParameterTable(path);
    pdf.WriteResultTableFromFile(path);
    ASSERT_TRUE(pdf.SaveReport(dir / "long.pdf"));
    // Runs pdftotext without the -layout option of pdfText, which arranges text by its place on
    // the page and could mix a path that leaves its cell with the text beside it.
    const std::string raw = testing::runCommand("pdftotext " + testing::quoted(dir / "long.pdf") + " -").output;
    EXPECT_TRUE(contains(raw, "Experiment file: " + path)) << raw;
}

TEST(GetArrayString, WrapsMemberLists) {
    MyPdf pdf;
    pdf.SetFontForTableValues();
    struct Case {
        const char* name;
        std::string value;
        int width;
        std::vector<std::string> lines;
    };
    // Forty digits without a blank, far beyond the limit of 10. Such an item is not split but
    // moved to the next line, even from a line that is still empty: the result is an empty line,
    // the item, then "2,".
    const std::string wide(40, '1');
    const Case cases[] = {
        {"empty value", "", 48, {""}},
        {"white space only", "   ", 48, {""}},
        {"short list", "1, 2, 5,", 48, {"1, 2, 5,"}},
        {"no comma after the last item", "1, 2, 5", 48, {"1, 2, 5"}},
        {"first item wider than the limit", wide + ", 2,", 10, {"", wide + ",", "2,"}},
    };
    for (const Case& c : cases) {
        // Lines are appended behind what the vector already holds, and the returned count covers
        // the whole vector: "kept" and one new line give 2.
        std::vector<std::string> arr{"kept"};
        const int n = pdf.getArrayString(arr, c.value, c.width);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(arr, expected) << c.name;
        EXPECT_EQ(n, static_cast<int>(arr.size())) << c.name;
    }
}

TEST(GetArrayString, LinesFitTheMemberCellsAndKeepEveryItem) {
    MyPdf pdf;
    pdf.SetFontForTableValues();
    // The measure leaves the separators out, so that the drawn lines of point numbers
    // of two and more digits use the width of their cells.
    const std::string list = "10, 25, 17, 230, 4711, 19, 12, 1234, 88, 64, 2047, 5000, 33, 42, 99, 100,";
    // Pairs of width limit and cell width. A line may exceed its limit, as separators are not
    // measured, but must fit the cell less 2: 78 for the first pair, 58 for the second.
    for (const auto& [limit, cell] : {std::pair{48, 80}, std::pair{40, 60}}) {
        std::vector<std::string> arr;
        pdf.getArrayString(arr, list + " " + list + " " + list, limit);
        ASSERT_GT(arr.size(), 1u);
        std::string joined;
        for (const std::string& line : arr) {
            EXPECT_LE(pdf.GetStringWidth(line), cell - 2) << line;
            // A line breaks after a comma and drops the blank that followed it.
            EXPECT_EQ(line.back(), ',') << line;
            joined += (joined.empty() ? "" : " ") + line;
        }
        // Putting one blank back between the lines must restore the input, which shows that no
        // item was lost, repeated or moved.
        EXPECT_EQ(joined, list + " " + list + " " + list);
    }
}

}  // namespace
}  // namespace pxc
