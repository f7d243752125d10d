/*
 * Lays out a Markdown text as a PDF. writeHelpDocument feeds the text line by line to
 * MarkdownLayout, which collects a paragraph, list item, table or code block until a line of
 * another kind or a blank line closes it, and then calls the HelpWriter method for that block.
 * HelpWriter draws at the current position of the page, so blocks appear in the order in which
 * they are flushed. At most one block is open at a time, and finish() has to run before saving
 * because the last block is still waiting then.
 */
#include "report/HelpDocument.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

#include "report/PdfDocument.h"

namespace pxc {

namespace {

// Heights of a body line and a code line and the indent of one list level, in mm.
constexpr double kTextLine = 5.0;
constexpr double kCodeLine = 4.2;
constexpr double kIndent = 6.0;
// Red, green and blue of headings, their rules and the table header.
const int kAccent[3] = {78, 123, 190};

// The arrow of menu paths ("View → Zoom in"), which the core fonts do not have.
const std::string kMenuArrow = "\xE2\x86\x92";

// Inline markup the layout does not render: **bold** and `code` markers; menu arrows
// become ">".
std::string plainInline(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The arrow takes three bytes: the index moves on by two here and the loop adds the third.
        // compare stops at the end of the text, so no length check is needed. "**View** → `Zoom`"
        // comes out as "View > Zoom".
        if (text.compare(i, kMenuArrow.size(), kMenuArrow) == 0) {
            out += '>';
            i += kMenuArrow.size() - 1;
            continue;
        }
        if (text[i] == '`') continue;
        // Pairs of asterisks are dropped without looking for a partner; a single asterisk stays in
        // the text.
        if (text.compare(i, 2, "**") == 0) {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

// Strips '\r' at the end too, since getline leaves it on lines that end in CR LF.
std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Counts spaces only; a tab ends the count. The result sets the depth of list items and the indent
// taken off code lines.
std::size_t leadingBlanks(const std::string& s) {
    std::size_t n = 0;
    while (n < s.size() && s[n] == ' ') ++n;
    return n;
}

// "- item", "* item" or "12. item": the marker as shown and the item's text.
bool listItem(const std::string& line, std::string& marker, std::string& text) {
    const std::string t = trim(line);
    // Both bullet signs are shown as "-". The blank after the sign keeps a line that starts with
    // "**bold**" from being read as an item.
    if (t.size() > 2 && (t[0] == '-' || t[0] == '*') && t[1] == ' ') {
        marker = "-";
        text = t.substr(2);
        return true;
    }
    std::size_t d = 0;
    while (d < t.size() && std::isdigit(static_cast<unsigned char>(t[d]))) ++d;
    // For "12. item" d is 2, the marker becomes "12." and the text starts at index 4. Numbers are
    // shown as written, not counted anew.
    if (d > 0 && d + 1 < t.size() && t[d] == '.' && t[d + 1] == ' ') {
        marker = t.substr(0, d + 1);
        text = t.substr(d + 2);
        return true;
    }
    return false;
}

std::vector<std::string> tableCells(const std::string& line) {
    // The outer bars go first, so "| a | b |" gives the two cells "a" and "b" without empty ones
    // at the ends.
    std::string t = trim(line);
    if (!t.empty() && t.front() == '|') t.erase(0, 1);
    if (!t.empty() && t.back() == '|') t.pop_back();
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // An escaped bar belongs to the cell's text and does not end the cell.
        if (t[i] == '\\' && i + 1 < t.size() && t[i + 1] == '|') {
            cell += '|';
            ++i;
        } else if (t[i] == '|') {
            cells.push_back(plainInline(trim(cell)));
            cell.clear();
        } else {
            cell += t[i];
        }
    }
    // No bar follows the last cell, so it is added after the loop; even an empty line gives one
    // cell.
    cells.push_back(plainInline(trim(cell)));
    return cells;
}

// Recognises the line between header and body, such as "|---|:--:|". Its colons are ignored:
// columns are not aligned by them.
bool isTableRule(const std::string& line) {
    const std::string t = trim(line);
    return !t.empty() && t.find_first_not_of("|-: ") == std::string::npos;
}

constexpr double kPictureWidth = 150;  // mm

// "![text](file)" on a line of its own: the file; false for anything else.
bool pictureLine(const std::string& text, std::string& file) {
    // An empty text fails the first test, so back() is reached only with characters present.
    if (text.rfind("![", 0) != 0 || text.back() != ')') return false;
    const std::size_t open = text.find("](");
    if (open == std::string::npos) return false;
    // Takes what lies between "](" and the final ")": in "![a](b.png)", 11 characters with open =
    // 3, that is 5 characters from index 5, "b.png".
    file = text.substr(open + 2, text.size() - open - 3);
    return !file.empty();
}

// Draws finished blocks. Font and colours persist from one call to the next, so each text block
// sets the font it needs, and a block that changes the text colour puts black back.
class HelpWriter : public PdfDocument {
public:
    HelpWriter() {
        SetMargins(20, 20, 20);
        // The bottom margin of 20 is repeated as a number in the page checks of heading() and
        // table(); change them together.
        SetAutoPageBreak(true, 20);
        AddPage();
    }

    void heading(int level, const std::string& text) {
        m_afterItem = false;
        const double size = level == 1 ? 18 : level == 2 ? 14 : 11.5;
        // Just below the top margin of 20 counts as the top of a page, where a heading gets no
        // space above it.
        if (GetY() > 20.5) Ln(level == 1 ? 6 : 4);
        // Keep a heading with the first lines that follow it.
        if (GetY() + 25 > GetPageHeight() - 20) AddPage();
        SetFont("Arial", "B", size);
        SetTextColour(kAccent[0], kAccent[1], kAccent[2]);
        // The line height in mm is half the font size in points: 9 for a level 1 heading of 18.
        MultiCell(0, size * 0.5, plainInline(text));
        if (level <= 2) {
            SetDrawColour(kAccent[0], kAccent[1], kAccent[2]);
            Line(GetLeftMargin(), GetY() + 0.5, GetPageWidth() - GetRightMargin(), GetY() + 0.5);
            // The accent colour would otherwise carry over to the borders of the next table.
            SetDrawColour(0, 0, 0);
        }
        Ln(2);
        SetTextColour(0);
    }

    void picture(const std::string& path) {
        m_afterItem = false;
        Ln(2);
        Image(path, kPictureWidth);
        Ln(4);
    }

    void paragraph(const std::string& text) {
        if (m_afterItem) Ln(1.5);  // a list ends with some room before the text
        m_afterItem = false;
        bodyFont();
        MultiCell(0, kTextLine, plainInline(text));
        Ln(2);
    }

    void item(int depth, const std::string& marker, const std::string& text) {
        bodyFont();
        const double x = GetLeftMargin() + depth * kIndent;
        // The marker column is one indent wide and grows for long markers, so "100." doesn't run
        // into its text.
        const double markerWidth = std::max(kIndent, GetStringWidth(marker) + 3);
        SetX(x);
        Cell(markerWidth, kTextLine, marker);
        const double width = GetPageWidth() - GetRightMargin() - x - markerWidth;
        SetX(x + markerWidth);
        MultiCell(width, kTextLine, plainInline(text));
        // Items follow each other closely; the larger space after a list is added by the next
        // paragraph, code block or table through m_afterItem.
        Ln(0.8);
        m_afterItem = true;
    }

    void code(const std::vector<std::string>& lines) {
        if (m_afterItem) Ln(1.5);
        m_afterItem = false;
        SetFont("Courier", "", 8.5);
        SetFillColour(240, 242, 246);
        const double width = GetPageWidth() - GetLeftMargin() - GetRightMargin();
        for (const std::string& line : lines) {
            // The loop runs at least once, so a blank code line still gets its strip of
            // background. It takes at least one character per pass from a text that isn't empty,
            // and therefore ends even if a single character were too wide.
            std::string rest = line;
            do {
                // Code keeps its blanks; a line too long for the page continues below.
                std::size_t n = rest.size();
                while (n > 1 && GetStringWidth(rest.substr(0, n)) > width - 2 * GetCellMargin()) --n;
                Cell(0, kCodeLine, rest.substr(0, n), kBorderNone, PdfMove::NextLine, PdfAlign::Left,
                     true);
                rest.erase(0, n);
            } while (!rest.empty());
        }
        Ln(3);
    }

    // Row 0 is the header. Rows may differ in length: the longest sets the number of columns and
    // missing cells are drawn empty.
    void table(const std::vector<std::vector<std::string>>& rows) {
        if (m_afterItem) Ln(1.5);
        m_afterItem = false;
        std::size_t columns = 0;
        for (const auto& r : rows) columns = std::max(columns, r.size());
        if (columns == 0) return;
        const double avail = GetPageWidth() - GetLeftMargin() - GetRightMargin();
        // Natural widths (whole texts on one line) and least widths (the longest word);
        // a table too wide for the page gives each column its least width plus a share
        // of the remaining space in proportion to what it would like more.
        const double pad = 2 * GetCellMargin() + 0.5;
        std::vector<double> natural(columns, 8.0);
        std::vector<double> least(columns, 8.0);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Widths are measured in the font set at that moment, so this must match the font used
            // for drawing below; bold header texts are wider.
            SetFont("Arial", r == 0 ? "B" : "", 9);
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                natural[c] = std::max(natural[c], GetStringWidth(rows[r][c]) + pad);
                std::istringstream words(rows[r][c]);
                for (std::string word; words >> word;)
                    least[c] = std::max(least[c], GetStringWidth(word) + pad);
            }
        }
        // A single very long word may not claim more than its share of the page.
        for (double& w : least) w = std::min(w, avail / static_cast<double>(columns));
        // After the cap the least widths add up to no more than the page offers, so there is space
        // left to share or none, but no shortage.
        double naturalTotal = 0;
        double leastTotal = 0;
        for (std::size_t c = 0; c < columns; ++c) {
            naturalTotal += natural[c];
            leastTotal += least[c];
        }
        std::vector<double> widths = natural;
        if (naturalTotal > avail) {
            const double spare = std::max(0.0, avail - leastTotal);
            // With 170 available, natural widths 200 and 70 and least widths 40 and 30, spare is
            // 100 and wanted 200. The columns get 40 + 100 * 160 / 200 = 120 and 30 + 100 * 40 /
            // 200 = 50, together 170.
            const double wanted = naturalTotal - leastTotal;
            for (std::size_t c = 0; c < columns; ++c)
                widths[c] = least[c] + (wanted > 0 ? spare * (natural[c] - least[c]) / wanted : 0);
        }

        const double lineHeight = 4.5;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const bool header = r == 0;
            SetFont("Arial", header ? "B" : "", 9);
            // All cells are wrapped before anything is drawn, because the cell with the most lines
            // sets the height of the whole row.
            std::vector<std::vector<std::string>> cellLines(columns);
            std::size_t height = 1;
            for (std::size_t c = 0; c < columns; ++c) {
                const std::string text = c < rows[r].size() ? rows[r][c] : "";
                cellLines[c] = WrapText(text, widths[c]);
                height = std::max(height, cellLines[c].size());
            }
            const double rowHeight = static_cast<double>(height) * lineHeight;
            // The row moves to a new page as a whole; an automatic break while its cells are being
            // drawn would tear it apart. The header is not repeated there.
            if (GetY() + rowHeight > GetPageHeight() - 20) AddPage();
            if (header) {
                SetFillColour(kAccent[0], kAccent[1], kAccent[2]);
                SetTextColour(255);
            } else {
                // Even rows are white and odd rows tinted, so the first row below the header is
                // tinted.
                SetFillColour(r % 2 == 0 ? 255 : 236, r % 2 == 0 ? 255 : 241, r % 2 == 0 ? 255 : 248);
                SetTextColour(0);
            }
            const double top = GetY();
            double x = GetLeftMargin();
            for (std::size_t c = 0; c < columns; ++c) {
                SetXY(x, top);
                // The filled box has to come before the text, which it would cover otherwise. It
                // spans the full row height, so boxes line up even where a cell has fewer lines.
                Cell(widths[c], rowHeight, "", kBorderAll, PdfMove::Right, PdfAlign::Left, true);
                for (std::size_t k = 0; k < cellLines[c].size(); ++k) {
                    SetXY(x, top + static_cast<double>(k) * lineHeight);
                    Cell(widths[c], lineHeight, cellLines[c][k]);
                }
                x += widths[c];
            }
            // Drawing the cells left the position inside the last one; the next row starts from
            // here.
            SetXY(GetLeftMargin(), top + rowHeight);
        }
        // Needed after a table of just a header, which would leave the text white.
        SetTextColour(0);
        Ln(3);
    }

private:
    void bodyFont() {
        SetFont("Arial", "", 10);
        SetTextColour(0);
    }
    // True from a list item until the next block of another kind, which uses it to decide on extra
    // space and clears it.
    bool m_afterItem = false;
};

// Walks the Markdown line by line and hands each finished block to the writer.
class MarkdownLayout {
public:
    MarkdownLayout(HelpWriter& out, std::string pictureFolder)
        : m_out(out), m_pictureFolder(std::move(pictureFolder)) {}

    void line(const std::string& raw) {
        const std::string text = trim(raw);
        // Code is tested first, so '#', '|' or '-' at the start of a code line stays as written
        // and blank lines don't end the block.
        if (m_inCode) {
            if (text.rfind("```", 0) == 0) {
                m_out.code(m_code);
                m_code.clear();
                m_inCode = false;
            } else {
                // Removes the indent of the opening fence, so code inside a list item starts at
                // the left: with a fence indented by 2, four leading blanks become two. min() is
                // needed because substr throws when the start lies beyond the end of a shorter
                // line.
                m_code.push_back(raw.substr(std::min(raw.size(), m_codeIndent)));
            }
            return;
        }
        if (text.rfind("```", 0) == 0) {
            flush();
            m_inCode = true;
            m_codeIndent = leadingBlanks(raw);
            return;
        }
        if (text.empty()) {
            flush();
            return;
        }
        if (text[0] == '#') {
            flush();
            // The number of '#' is the level: "## Title" is level 2. A blank after them is not
            // required.
            std::size_t level = 0;
            while (level < text.size() && text[level] == '#') ++level;
            m_out.heading(static_cast<int>(level), trim(text.substr(level)));
            return;
        }
        std::string picture;
        if (pictureLine(text, picture)) {
            flush();
            m_out.picture(m_pictureFolder + "/" + picture);
            return;
        }
        if (text[0] == '|') {
            // Text before the table has to be written first, or it would appear below it.
            flushTextBlocks();
            if (!isTableRule(text)) m_table.push_back(tableCells(text));
            return;
        }
        flushTable();
        std::string marker;
        std::string itemText;
        // Takes the raw line because the depth comes from its indent: 2 or 3 blanks give depth 1,
        // 4 give depth 2.
        if (listItem(raw, marker, itemText)) {
            flushTextBlocks();
            m_itemDepth = static_cast<int>(leadingBlanks(raw) / 2);
            m_itemMarker = marker;
            m_item = itemText;
            return;
        }
        // A plain line continues the open item, whatever its indent, until a blank line or another
        // block closes it; otherwise it joins the paragraph. Source lines are joined by one blank
        // and wrapped anew.
        std::string& target = m_itemMarker.empty() ? m_paragraph : m_item;
        target += (target.empty() ? "" : " ") + text;
    }

    void finish() {
        // A fence that was not closed still has its lines printed. The other buffers are empty in
        // that case, since the opening fence flushed them.
        if (m_inCode) m_out.code(m_code);
        flush();
    }

private:
    void flushTextBlocks() {
        if (!m_paragraph.empty()) m_out.paragraph(m_paragraph);
        // A marker that isn't empty is the sign of an open item, so clearing it below is what ends
        // the item.
        if (!m_itemMarker.empty()) m_out.item(m_itemDepth, m_itemMarker, m_item);
        m_paragraph.clear();
        m_item.clear();
        m_itemMarker.clear();
    }
    void flushTable() {
        if (!m_table.empty()) m_out.table(m_table);
        m_table.clear();
    }
    void flush() {
        flushTextBlocks();
        flushTable();
    }

    HelpWriter& m_out;
    std::string m_pictureFolder;
    bool m_inCode = false;
    std::size_t m_codeIndent = 0;
    std::vector<std::string> m_code;
    std::vector<std::vector<std::string>> m_table;
    std::string m_paragraph;
    std::string m_item;
    std::string m_itemMarker;
    int m_itemDepth = 0;
};

}  // namespace

bool writeHelpDocument(const std::string& markdown, const std::string& pdfPath, std::string& error,
                       const std::string& pictureFolder) {
    HelpWriter writer;
    MarkdownLayout layout(writer, pictureFolder);
    std::istringstream in(markdown);
    for (std::string line; std::getline(in, line);) layout.line(line);
    // Without this the last paragraph, item or table would be missing unless a blank line followed
    // it.
    layout.finish();
    // `error` is written only on failure and otherwise keeps what the caller had in it.
    if (!writer.SaveAsFile(pdfPath)) {
        error = writer.Error();
        return false;
    }
    return true;
}

}  // namespace pxc
