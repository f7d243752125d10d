// The document layer: position moves, page breaks, text measuring, text encoding,
// and saving (whole file or a clear error, nothing else on disk changed).
#include "report/PdfDocument.h"

#include <dirent.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include "report/report_fixture.h"

namespace pxc {
namespace {

using testing::ScratchDir;

// Drives PdfDocument directly and checks it from two sides. The Document fixture asks for
// position, page count and text width in memory, in millimetres and without saving. The PdfSave
// tests write into a scratch folder and read back the bytes, the text and the folder's entries, so
// that a leftover file would show. A drawing error does not reach the caller as an exception but
// is remembered, and shows in Ok, Error and the result of SaveAsFile.
std::vector<std::string> folderEntries(const std::string& path) {
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list. The names come in the order of readdir,
    // which is not sorted, so a direct comparison suits only lists of one name.
    if (DIR* d = ::opendir(path.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

class Document : public ::testing::Test {
protected:
    void SetUp() override {
        // The left margin 25 and the top margin 20 return in the expected positions below, such as
        // x = 25 after a line break.
        doc.SetMargins(25, 20, 20);
        doc.AddPage();
        doc.SetFont("Arial", "", 10);
    }
    PdfDocument doc;
};

TEST_F(Document, CellMovesThePosition) {
    struct Case {
        PdfMove move;
        double x, y;
    };
    // From (35, 30) with a cell of 30 by 6: Right gives x = 35 + 30 = 65, NextLine returns to the
    // left margin at y = 30 + 6 = 36, and Below keeps x = 35.
    const Case cases[] = {
        {PdfMove::Right, 65, 30},
        {PdfMove::NextLine, 25, 36},
        {PdfMove::Below, 35, 36},
    };
    for (const Case& c : cases) {
        doc.SetXY(35, 30);
        doc.Cell(30, 6, "x", kBorderAll, c.move);
        EXPECT_DOUBLE_EQ(doc.GetX(), c.x);
        EXPECT_DOUBLE_EQ(doc.GetY(), c.y);
    }
    doc.Ln();  // by the last cell's height
    EXPECT_DOUBLE_EQ(doc.GetX(), 25);
    // The last case left y at 36, so 36 + 6 = 42, and Ln(10) then leads to 52.
    EXPECT_DOUBLE_EQ(doc.GetY(), 42);
    doc.Ln(10);
    EXPECT_DOUBLE_EQ(doc.GetY(), 52);
}

TEST_F(Document, CellThatDoesNotFitContinuesOnANewPageAtTheSameX) {
    // A4 is 297 mm high; with a 2 cm bottom margin a cell may end at 277 mm.
    doc.SetXY(60, 271);
    // This cell ends at 271 + 6 = 277, exactly on the limit, and stays. The next would end at 283
    // and moves to page 2.
    doc.Cell(20, 6, "fits", kBorderAll, PdfMove::Below);
    EXPECT_EQ(doc.PageCount(), 1);
    doc.Cell(20, 6, "next page", kBorderAll, PdfMove::Below);
    EXPECT_EQ(doc.PageCount(), 2);
    EXPECT_DOUBLE_EQ(doc.GetX(), 60);
    EXPECT_DOUBLE_EQ(doc.GetY(), 26);  // top margin + the cell
    // With breaks off, a cell from 290 to 296 passes the former limit without a new page.
    doc.SetAutoPageBreak(false, 0);
    doc.SetXY(25, 290);
    doc.Cell(20, 6, "no break");
    EXPECT_EQ(doc.PageCount(), 2);
}

TEST_F(Document, StringWidthUsesTheCoreFontMetrics) {
    // Helvetica (Arial's metrics): the digit 1 is 556/1000 em; at 10 pt that is 5.56 pt.
    EXPECT_NEAR(doc.GetStringWidth("1"), 5.56 * 25.4 / 72, 1e-9);
    EXPECT_NEAR(doc.GetStringWidth("11"), 2 * 5.56 * 25.4 / 72, 1e-9);
    EXPECT_EQ(doc.GetStringWidth(""), 0.0);
    doc.SetFont("Arial", "B", 20);
    // The bound is 0.9 em at 20 pt, which is 18 pt or 6.35 mm; a width still measured at 10 pt
    // would fall short of it.
    EXPECT_GT(doc.GetStringWidth("W"), 2 * 0.9 * 25.4 / 72 * 10);
    doc.SetFont("Courier", "", 10);  // monospaced: 600/1000 em per character
    EXPECT_NEAR(doc.GetStringWidth("iiii"), doc.GetStringWidth("WWWW"), 1e-9);
}

TEST_F(Document, MultiCellWrapsAtBlanksAndBreaksLongWords) {
    doc.SetXY(25, 20);
    doc.MultiCell(40, 5, "alpha beta gamma delta epsilon zeta eta theta\nsecond paragraph");
    // Each line is 5 mm high, so the distance moved divided by 5 is the number of lines.
    const double lines = (doc.GetY() - 20) / 5;
    EXPECT_DOUBLE_EQ(lines, 3);  // 72 mm of text in 38 mm lines, then the second paragraph
    EXPECT_DOUBLE_EQ(doc.GetX(), 25);
    doc.SetXY(25, 100);
    doc.MultiCell(20, 5, std::string(60, 'W'));
    EXPECT_GE((doc.GetY() - 100) / 5, 3);  // one word, several lines
}

TEST(Latin1, CoreFontCharacters) {
    EXPECT_EQ(utf8ToLatin1("abc 1, 2,"), "abc 1, 2,");
    // The two UTF-8 bytes C3 BC become the single byte FC. The three bytes of the euro sign below
    // become one question mark, not three.
    EXPECT_EQ(utf8ToLatin1("M\xC3\xBCller"), "M\xFCller");
    EXPECT_EQ(utf8ToLatin1("\xE2\x82\xAC 5"), "? 5");       // outside Latin-1
    EXPECT_EQ(utf8ToLatin1("a\tb"), "a b");
}

TEST(PdfSave, WritesAReadableFileAndReplacesAnOlderOne) {
    ScratchDir dir;
    const std::string path = dir / "out.pdf";
    testing::writeFile(path, "older report");
    PdfDocument doc;
    doc.AddPage();
    doc.SetFont("Arial", "BU", 12);
    doc.Cell(80, 6, "Underlined caption \xC3\xA4", kBorderNone, PdfMove::NextLine);
    ASSERT_TRUE(doc.SaveAsFile(path)) << doc.Error();
    EXPECT_EQ(testing::readFile(path).substr(0, 5), "%PDF-");
    EXPECT_TRUE(testing::contains(testing::pdfText(path), "Underlined caption \xC3\xA4"));
    // A temporary file left behind by the save would appear here as a second entry.
    EXPECT_EQ(folderEntries(dir.path), std::vector<std::string>{"out.pdf"});
}

TEST(PdfSave, LibraryErrorBecomesAnErrorStateNotACrash) {
    ScratchDir dir;
    PdfDocument doc;
    doc.AddPage();
    doc.SetFont("Arial", "", 0);  // the library refuses a font size of 0
    doc.Cell(40, 6, "text");
    EXPECT_FALSE(doc.Ok());
    EXPECT_TRUE(testing::contains(doc.Error(), "PDF library error")) << doc.Error();
    // The target is writable, yet saving is refused because of the earlier drawing error.
    EXPECT_FALSE(doc.SaveAsFile(dir / "bad.pdf"));
    EXPECT_TRUE(testing::contains(doc.Error(), "cannot write the report")) << doc.Error();
    EXPECT_FALSE(testing::fileExists(dir / "bad.pdf"));
}

TEST(PdfSave, UnwritableTargetIsAClearErrorAndChangesNothing) {
    ScratchDir dir;
    const std::string folder = dir / "report.pdf";  // a folder where the file should go
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    testing::writeFile(folder + "/keep.txt", "kept");
    struct Case {
        std::string path;
    };
    // Two different causes: the target name is already a folder, or the folders above it do not
    // exist.
    const Case cases[] = {{folder}, {dir / "missing/sub/report.pdf"}};
    for (const Case& c : cases) {
        // A fresh document for each path, so that the error checked belongs to this path alone.
        PdfDocument doc;
        doc.AddPage();
        doc.SetFont("Arial", "", 10);
        doc.Cell(40, 6, "text");
        EXPECT_FALSE(doc.SaveAsFile(c.path));
        EXPECT_NE(doc.Error().find("cannot write the report '" + c.path + "'"), std::string::npos)
            << doc.Error();
    }
    EXPECT_EQ(testing::readFile(folder + "/keep.txt"), "kept");
    // The missing folders must not have been created along the way either.
    EXPECT_EQ(folderEntries(dir.path), std::vector<std::string>{"report.pdf"});
}

}  // namespace
}  // namespace pxc
