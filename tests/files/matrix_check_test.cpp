// The matrix check on small files: separators, line ends, encodings, number forms and
// every way a matrix can be invalid.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "files/MatrixCheck.h"
#include "temp_file.h"

namespace {

using pxc::testing::TempFile;

// rows is the number of lines, and faulty files report it too; for UTF-16, empty and unopened
// files it is 0.
struct Case {
    const char* what;
    std::string bytes;
    pxc::MatrixStatus status;
    long rows;
    long line;          // line at fault, 0 when valid
    // Filled for NotDecimal as well. It is also empty when the faulty value itself is empty, as
    // between two blanks.
    std::string value;  // value at fault (NotANumber)
};

// For ASCII text only: the high byte of every unit is zero, and the byte order decides whether it
// goes before or after the character.
std::string utf16(const std::string& ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        if (bigEndian) out += '\0';
        out += c;
        if (!bigEndian) out += '\0';
    }
    return out;
}

using S = pxc::MatrixStatus;
const std::string kBlank3 = "0 1 2\n1 0 3\n2 3 0";

// Carries no state; it only ties the table of cases below to the one test body, which runs once
// for each case.
class MatrixCheckTable : public ::testing::TestWithParam<Case> {};

TEST_P(MatrixCheckTable, DecidesAsStrtodAndTheLayoutRulesSay) {
    const Case& c = GetParam();
    TempFile file(c.bytes);
    const pxc::MatrixCheckResult r = pxc::checkMatrixFile(file.path);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.reason();
    EXPECT_EQ(r.rows, c.rows) << c.what;
    EXPECT_EQ(r.line, c.line) << c.what;
    EXPECT_EQ(r.value, c.value) << c.what;
}

// A tab in the first line makes the tab the separator of the whole file, so "1 0 3" further down
// is one bad value. Otherwise each single blank separates: "0  1" is 0, an empty value and 1,
// reported as NotANumber, not as a wrong count. Size decides on the number, not on its exponent:
// 0.0000001e310 is 1e303 and passes, 1e309 does not, and 1e-400 may become zero. Neither symmetry
// nor a zero diagonal is asked for. Tests are named by index because GoogleTest names cannot hold
// the blanks of the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Files, MatrixCheckTable,
    ::testing::Values(
        Case{"blanks", kBlank3, S::Valid, 3, 0, ""},
        Case{"blanks, final LF", kBlank3 + "\n", S::Valid, 3, 0, ""},
        Case{"tabs, CR LF", "0\t1\t2\r\n1\t0\t3\r\n2\t3\t0\r\n", S::Valid, 3, 0, ""},
        Case{"CR only", "0 1 2\r1 0 3\r2 3 0\r", S::Valid, 3, 0, ""},
        Case{"mixed line ends", "0 1 2\r\n1 0 3\r2 3 0\n", S::Valid, 3, 0, ""},
        Case{"UTF-8 mark", "\xEF\xBB\xBF" + kBlank3, S::Valid, 3, 0, ""},
        // The runs read bytes as they are: UTF-16 is refused before anything is counted.
        Case{"UTF-16 LE", utf16(kBlank3 + "\r\n", false), S::Utf16, 0, 0, ""},
        Case{"UTF-16 BE, invalid", utf16("0 1\n1 x\n", true), S::Utf16, 0, 0, ""},
        Case{"strtod forms", "1e-3 -2\n+4.5 .5E+2\n", S::Valid, 2, 0, ""},
        // Numbers strtod takes but the runs read otherwise are refused.
        Case{"hex", "0 0x1p3\n1 0\n", S::NotDecimal, 2, 1, "0x1p3"},
        Case{"inf", "0 1\ninf 0\n", S::NotDecimal, 2, 2, "inf"},
        Case{"nan", "0 NAN\n1 0\n", S::NotDecimal, 2, 1, "NAN"},
        Case{"-Infinity", "0\t1\n-Infinity\t0\n", S::NotDecimal, 2, 2, "-Infinity"},
        Case{"beyond double", "0 1e309\n1 0\n", S::NotDecimal, 2, 1, "1e309"},
        Case{"many digits beyond double", "0 " + std::string(310, '9') + "\n1 0\n", S::NotDecimal, 2, 1,
             std::string(310, '9')},
        Case{"largest double and tiny values", "1.7976931348623157e308 1e-400\n-1e-310 0\n", S::Valid,
             2, 0, ""},
        Case{"large exponent of a small mantissa", "0.0000001e310 0\n1 0\n", S::Valid, 2, 0, ""},
        Case{"leading blanks inside tab values", "0\t 1\n  1\t0\n", S::Valid, 2, 0, ""},
        Case{"tab first line, blanks after", "0\t1\t2\n1 0 3\n2\t3\t0\n", S::NotANumber, 3, 2, "1 0 3"},
        Case{"trailing blank", "0 1 \n1 0\n", S::NotANumber, 2, 1, ""},
        Case{"two blanks", "0  1\n1 0\n", S::NotANumber, 2, 1, ""},
        Case{"leading blank", " 0 1\n1 0\n", S::NotANumber, 2, 1, ""},
        Case{"trailing blank in a tab value", "0\t1 \n1\t0\n", S::NotANumber, 2, 1, "1 "},
        Case{"comma decimal", "0 1,5\n1,5 0\n", S::NotANumber, 2, 1, "1,5"},
        Case{"word at line end", "0 1 2\n1 0 abc\n2 3 0\n", S::NotANumber, 3, 2, "abc"},
        Case{"incomplete exponent", "0 1e\n1 0\n", S::NotANumber, 2, 1, "1e"},
        Case{"sign alone", "0 -\n1 0\n", S::NotANumber, 2, 1, "-"},
        Case{"hex without digits", "0 0x\n1 0\n", S::NotANumber, 2, 1, "0x"},
        Case{"blank line in the middle", "0 1 2\n\n2 3 0\n", S::NotANumber, 3, 2, ""},
        Case{"lines of 3 values, 2 lines", "0 1 2\n1 0 3\n", S::WrongCount, 2, 1, ""},
        Case{"one short line", "0 1 2\n1 0\n2 3 0\n", S::WrongCount, 3, 2, ""},
        Case{"empty file", "", S::Empty, 0, 0, ""},
        Case{"one value", "0\n", S::Valid, 1, 0, ""}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

TEST(MatrixCheck, ReasonNamesLineAndValue) {
    TempFile file("0 1 2\n1 0 3\n2 abc 0\n");
    EXPECT_EQ(pxc::checkMatrixFile(file.path).reason(), "line 3, value 'abc': not a number");
    // A count fault has no value to quote, so the reason gives the count of the line against the
    // number of lines it should equal.
    TempFile shortLine("0 1 2\n1 0\n2 3 0\n");
    EXPECT_EQ(pxc::checkMatrixFile(shortLine.path).reason(),
              "line 2: 2 values, but the file has 3 lines");
}

TEST(MatrixCheck, MissingFileIsNotOpened) {
    const auto r = pxc::checkMatrixFile("/nonexistent/pxc/matrix.txt");
    EXPECT_EQ(r.status, S::NotOpened);
    EXPECT_EQ(r.rows, 0);
    EXPECT_NE(r.reason().find("/nonexistent/pxc/matrix.txt"), std::string::npos);
}

TEST(MatrixCheck, HookSeesTheRowsBeforeTheValuesAreChecked) {
    // The hook runs for an invalid file too, with the number of lines of the file.
    TempFile file("0 x\n1 0\n");
    // Starts at -1, so a hook that never ran differs from one that was told 0 rows.
    long seen = -1;
    const auto r = pxc::checkMatrixFile(file.path, [&](long rows) { seen = rows; });
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(r.status, S::NotANumber);
}

}  // namespace

namespace {

// A matrix of many megabytes, so the check gives back memory while it scans: the
// values behind that point must still be read as they are, a fault near the end too.
std::string largeMatrix(int n, int badLine) {
    // Lines count from 1, like the line in the check result, so badLine 0 matches none and gives a
    // valid matrix. The damaged value is the last of its line and as long as the good one, so both
    // files have the same size.
    std::string text;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            text += (i == badLine && j == n) ? "12.3x5678" : "12.345678";
            text += j == n ? '\n' : ' ';
        }
    }
    return text;
}

TEST(MatrixCheckLargeFile, ScansEveryLineOfAFileLargerThanItsMemoryWindow) {
    // 1500 x 1500 values of 9 characters, each with a separator, make 22,500,000 bytes.
    const int n = 1500;  // about 22 MB
    {
        TempFile valid(largeMatrix(n, 0));
        const pxc::MatrixCheckResult r = pxc::checkMatrixFile(valid.path);
        EXPECT_TRUE(r.valid()) << r.reason();
        EXPECT_EQ(r.rows, n);
    }
    {
        TempFile invalid(largeMatrix(n, n - 1));
        const pxc::MatrixCheckResult r = pxc::checkMatrixFile(invalid.path);
        EXPECT_EQ(r.status, pxc::MatrixStatus::NotANumber);
        EXPECT_EQ(r.line, n - 1);
        EXPECT_EQ(r.value, "12.3x5678");
    }
}

}  // namespace
