// The help document converter: every kind of block reaches the PDF, and the help.pdf
// built beside the programs holds the help text.
#include "report/HelpDocument.h"

#include <gtest/gtest.h>

#include "report/report_fixture.h"

namespace pxc {
namespace {

using testing::contains;
using testing::ScratchDir;

// Converts short Markdown texts with writeHelpDocument, reads the PDF back as text and checks that
// the words arrived and the markup did not. A failed conversion returns false and leaves a message
// in `error`, which the failure cases search for the path concerned. The last test converts
// nothing: it reads the help.pdf that must already lie in PXC_BIN_DIR.
TEST(HelpDocument, BlocksOfTheMarkdownSubset) {
    ScratchDir dir;
    // The last table row holds a 300-letter word with no blank to wrap at; its neighbour `long
    // cell` must still reach the page.
    const std::string markdown =
        "# Title of the help\n"
        "\n"
        "A paragraph that is spread\nover two source lines with `code` and **bold**.\n"
        "\n"
        "View \xE2\x86\x92 Zoom in, a menu path.\n"
        "\n"
        "## Section\n"
        "- first item\n"
        "  continued here\n"
        "- second item\n"
        "  - nested item\n"
        "1. numbered item\n"
        "\n"
        "```\n"
        "pxc   evaluate  EXP\n"
        "```\n"
        "\n"
        "| Name | Meaning |\n"
        "|---|---|\n"
        "| knear | a\\|b |\n"
        "| " + std::string(300, 'w') + " | long cell |\n";
    std::string error;
    ASSERT_TRUE(writeHelpDocument(markdown, dir / "help.pdf", error)) << error;
    const std::string text = testing::pdfText(dir / "help.pdf");
    // A line break inside a paragraph or list item becomes a blank, the escaped bar stays within
    // its cell as a|b, and the arrow U+2192 comes out as ">". The words of the code line are
    // looked up one by one, so the gaps between them do not matter.
    for (const char* part : {"Title of the help", "A paragraph that is spread over two source lines with code and bold.",
                             "Section", "first item continued here", "second item", "nested item",
                             "1.", "numbered item", "pxc", "evaluate", "EXP", "Name", "Meaning", "knear",
                             "a|b", "long cell", "View > Zoom in, a menu path."})
        EXPECT_TRUE(contains(text, part)) << part << "\n" << text;
    EXPECT_FALSE(contains(text, "**"));
    EXPECT_FALSE(contains(text, "|---"));
}

TEST(HelpDocument, PicturesOnALineOfTheirOwnAreDrawnAndAMissingOneIsReported) {
    ScratchDir dir;
    // The picture path in the Markdown is relative; this folder is the base it is resolved from.
    const std::string docs = std::string(PXC_SOURCE_DIR) + "/docs";
    std::string error;
    ASSERT_TRUE(writeHelpDocument("Before\n\n![The map](images/map-window.png)\n\nAfter\n", dir / "p.pdf", error,
                                  docs))
        << error;
    const std::string text = testing::pdfText(dir / "p.pdf");
    EXPECT_TRUE(contains(text, "Before") && contains(text, "After")) << text;
    EXPECT_FALSE(contains(text, "The map")) << text;
    // pdftotext shows no pictures, so pdfimages has to list them; " image " is the type column of
    // a listed picture.
    const testing::CommandOutcome images = testing::runCommand("pdfimages -list '" + (dir / "p.pdf") + "'");
    EXPECT_TRUE(contains(images.output, " image ")) << images.output;

    EXPECT_FALSE(writeHelpDocument("![x](images/none.png)\n", dir / "q.pdf", error, docs));
    EXPECT_TRUE(contains(error, "none.png")) << error;
}

TEST(HelpDocument, UnwritableTargetIsReported) {
    std::string error;
    EXPECT_FALSE(writeHelpDocument("# x\n", "/nonexistent/dir/help.pdf", error));
    EXPECT_TRUE(contains(error, "/nonexistent/dir/help.pdf")) << error;
}

TEST(HelpDocument, BuiltBesideThePrograms) {
    // pdfText returns an empty text when the file is missing, so an unbuilt help.pdf fails on
    // every part below.
    const std::string text = testing::pdfText(std::string(PXC_BIN_DIR) + "/help.pdf");
    for (const char* part : {"Distance matrix file", "Experiment file", "Parameters", "Tutorial",
                             "Detection threshold (th)", "pxc evaluate EXPERIMENT [TEMP]",
                             "Map of the points"})
        EXPECT_TRUE(contains(text, part)) << part;
}

}  // namespace
}  // namespace pxc
