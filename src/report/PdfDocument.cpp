/*
 * Puts a cell-based writing model on top of libHaru: a current position in millimetres from the
 * top left corner, converted to PDF points measured from the bottom when something is drawn. Font,
 * colours and line width are kept in members, so they carry over from page to page. Cell does the
 * main work of drawing, moving the position and breaking pages, and MultiCell builds on it line by
 * line. The first error is kept while later calls go on, and SaveAsFile then refuses to write the
 * document.
 */
#include "report/PdfDocument.h"

#include <hpdf.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "pxc_config.h"

namespace pxc {

// Either handle can be null: doc when the library could not create a document, page until AddPage
// succeeds. The drawing methods test for this before they use them.
struct PdfDocument::LibraryHandles {
    HPDF_Doc doc = nullptr;
    HPDF_Page page = nullptr;
};

namespace {

// userData is the PdfDocument given to HPDF_New, so that object must stay at its address while the
// library document exists. Returning normally lets the failed library call come back to its
// caller.
void HPDF_STDCALL onLibraryError(HPDF_STATUS errorNo, HPDF_STATUS detailNo, void* userData) {
    static_cast<PdfDocument*>(userData)->RecordLibraryError(errorNo, detailNo);
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The base-14 font name for a family and its bold/italic variant.
std::string coreFontName(const std::string& family, bool bold, bool italic) {
    const std::string f = lower(family);
    if (f == "courier") {
        if (bold && italic) return "Courier-BoldOblique";
        if (bold) return "Courier-Bold";
        return italic ? "Courier-Oblique" : "Courier";
    }
    if (f == "times") {
        if (bold && italic) return "Times-BoldItalic";
        if (bold) return "Times-Bold";
        return italic ? "Times-Italic" : "Times-Roman";
    }
    // Arial and anything unknown: Helvetica has Arial's metrics.
    if (bold && italic) return "Helvetica-BoldOblique";
    if (bold) return "Helvetica-Bold";
    return italic ? "Helvetica-Oblique" : "Helvetica";
}

// Splits a paragraph into lines no wider than `avail`, breaking at blanks and
// inside words that alone are too wide.
std::vector<std::string> wrapParagraph(const PdfDocument& doc, const std::string& text,
                                       double avail) {
    std::vector<std::string> lines;
    std::string line;
    // Reading by words turns each run of blanks into one and drops leading blanks.
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (doc.GetStringWidth(candidate) <= avail) {
            line = candidate;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        // Break a word that does not fit a line of its own.
        while (doc.GetStringWidth(word) > avail && word.size() > 1) {
            // Finds the longest prefix that fits. Starting at 1 takes at least one byte per round,
            // so the loop ends even when not one character fits.
            std::size_t n = 1;
            while (n < word.size() && doc.GetStringWidth(word.substr(0, n + 1)) <= avail) ++n;
            // Never cut a UTF-8 character in two.
            while (n > 1 && n < word.size() && (static_cast<unsigned char>(word[n]) & 0xC0) == 0x80) --n;
            lines.push_back(word.substr(0, n));
            word.erase(0, n);
        }
        line = word;
    }
    // Empty text gives one empty line, which keeps blank lines visible in MultiCell.
    lines.push_back(line);
    return lines;
}

}  // namespace

// Gives one byte for each character, as the core fonts' encoding needs. The bytes C3 A4 give (3 <<
// 6) | 0x24 = 0xE4, while the euro sign, 0x20AC, becomes '?'. Codes 0x80 to 0x9F are replaced too,
// because WinAnsi has other characters there than Latin-1.
std::string utf8ToLatin1(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += (c == '\t') ? ' ' : static_cast<char>(c);
            ++i;
            continue;
        }
        int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : 0;
        unsigned long code = (extra == 3) ? (c & 0x07u) : (extra == 2) ? (c & 0x0Fu) : (c & 0x1Fu);
        std::size_t j = i + 1;
        for (int k = 0; k < extra && j < text.size(); ++k, ++j)
            code = (code << 6) | (static_cast<unsigned char>(text[j]) & 0x3Fu);
        if (extra == 0) {
            // A stray byte that is not UTF-8: most likely already Latin-1.
            out += (c >= 0xA0) ? static_cast<char>(c) : '?';
            i += 1;
            continue;
        }
        out += (code >= 0xA0 && code <= 0xFF) ? static_cast<char>(code) : '?';
        i = j;
    }
    return out;
}

PdfDocument::PdfDocument() : m_lib(std::make_unique<LibraryHandles>()) {
    m_lib->doc = HPDF_New(onLibraryError, this);
    if (!m_lib->doc) {
        m_error = "cannot create a PDF document (out of memory)";
        return;
    }
    HPDF_SetCompressionMode(m_lib->doc, HPDF_COMP_ALL);
    // Names the program and version a report came from (the PDF's Producer field).
    HPDF_SetInfoAttr(m_lib->doc, HPDF_INFO_PRODUCER, "PXC-Clustering Tool " PXC_VERSION);
}

// Defined here because the unique_ptr needs the complete LibraryHandles to delete it. HPDF_Free
// also releases the pages, fonts and images of the document.
PdfDocument::~PdfDocument() {
    if (m_lib->doc) HPDF_Free(m_lib->doc);
}

void PdfDocument::RecordLibraryError(unsigned long errorNo, unsigned long detailNo) {
    char text[96];
    std::snprintf(text, sizeof text, "PDF library error 0x%04lX (detail %lu)", errorNo, detailNo);
    fail(text);
    // Clear the library's error state so later calls are not refused for an old error.
    if (m_lib->doc) HPDF_ResetError(m_lib->doc);
}

// Later failures often follow from the first, so the first message is the one kept.
void PdfDocument::fail(const std::string& message) {
    if (m_error.empty()) m_error = message;
}

// Does not move the position: the top margin takes effect with the next page, the left one with
// the next return to the line start.
void PdfDocument::SetMargins(double left, double top, double right) {
    m_leftMargin = left;
    m_topMargin = top;
    m_rightMargin = right;
}

void PdfDocument::SetAutoPageBreak(bool enabled, double bottomMargin) {
    m_autoPageBreak = enabled;
    m_bottomMargin = bottomMargin;
}

// The count and position advance even without a library document, so layout calls go on as usual
// and do not ask for a first page again. A new library page has no font or line width set, hence
// applyPageState at the end.
void PdfDocument::AddPage() {
    ++m_pageCount;
    m_x = m_leftMargin;
    m_y = m_topMargin;
    if (!m_lib->doc) return;
    m_lib->page = HPDF_AddPage(m_lib->doc);
    if (!m_lib->page) return;
    HPDF_Page_SetSize(m_lib->page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
    m_pageWidth = HPDF_Page_GetWidth(m_lib->page) / kPointsPerMm;
    m_pageHeight = HPDF_Page_GetHeight(m_lib->page) / kPointsPerMm;
    applyPageState();
}

// The style letters may come in either case and any order: "BU" with Arial selects Helvetica-Bold
// and sets the underline, which Cell draws itself.
void PdfDocument::SetFont(const std::string& family, const std::string& style, double sizePt) {
    const std::string s = lower(style);
    const bool bold = s.find('b') != std::string::npos;
    const bool italic = s.find('i') != std::string::npos;
    m_underline = s.find('u') != std::string::npos;
    m_fontName = coreFontName(family, bold, italic);
    m_fontSizePt = sizePt;
    applyPageState();
}

// Colours are stored and sent just before drawing, because PDF has one fill colour for both text
// and cell backgrounds.
void PdfDocument::SetTextColour(int r, int g, int b) {
    m_text[0] = r;
    m_text[1] = g;
    m_text[2] = b;
}

void PdfDocument::SetFillColour(int r, int g, int b) {
    m_fill[0] = r;
    m_fill[1] = g;
    m_fill[2] = b;
}

void PdfDocument::SetDrawColour(int r, int g, int b) {
    m_draw[0] = r;
    m_draw[1] = g;
    m_draw[2] = b;
}

void PdfDocument::SetLineWidth(double mm) {
    m_lineWidth = mm;
    applyPageState();
}

void* PdfDocument::currentFont() const {
    if (!m_lib->doc) return nullptr;
    // The encoding must match the bytes from utf8ToLatin1, for drawing as well as for measuring.
    return HPDF_GetFont(m_lib->doc, m_fontName.c_str(), "WinAnsiEncoding");
}

// Before the first page this does nothing; the values wait in the members until AddPage calls it
// again.
void PdfDocument::applyPageState() {
    if (!m_lib->page) return;
    HPDF_Page_SetLineWidth(m_lib->page, m_lineWidth * kPointsPerMm);
    if (void* font = currentFont())
        HPDF_Page_SetFontAndSize(m_lib->page, static_cast<HPDF_Font>(font), m_fontSizePt);
}

double PdfDocument::GetStringWidth(const std::string& text) const {
    const auto font = static_cast<HPDF_Font>(currentFont());
    if (!font || text.empty()) return 0.0;
    const std::string bytes = utf8ToLatin1(text);
    const HPDF_TextWidth tw = HPDF_Font_TextWidth(
        font, reinterpret_cast<const HPDF_BYTE*>(bytes.data()), static_cast<HPDF_UINT>(bytes.size()));
    return tw.width * m_fontSizePt / 1000.0 / kPointsPerMm;
}

void PdfDocument::drawText(double x, double baselineY, const std::string& latin1) {
    HPDF_Page_SetRGBFill(m_lib->page, m_text[0] / 255.0f, m_text[1] / 255.0f, m_text[2] / 255.0f);
    HPDF_Page_BeginText(m_lib->page);
    HPDF_Page_TextOut(m_lib->page, static_cast<HPDF_REAL>(x * kPointsPerMm),
                      static_cast<HPDF_REAL>(toPdfY(baselineY)), latin1.c_str());
    HPDF_Page_EndText(m_lib->page);
}

bool PdfDocument::Image(const std::string& pngPath, double w) {
    if (m_pageCount == 0) AddPage();
    if (!m_lib->page) return false;
    // Opening the file first gives a message with the system's reason, such as a missing file.
    if (std::FILE* probe = std::fopen(pngPath.c_str(), "rb")) {
        std::fclose(probe);
    } else {
        fail("the picture '" + pngPath + "' cannot be opened: " + std::strerror(errno));
        return false;
    }
    const HPDF_Image image = HPDF_LoadPngImageFromFile(m_lib->doc, pngPath.c_str());
    if (!image) {
        fail("the picture '" + pngPath + "' cannot be read as PNG");
        return false;
    }
    // Keeps the proportions: 800 x 400 pixels at a width of 160 mm are 80 mm high. The lower bound
    // of 1 avoids a division by zero.
    const double h = w * HPDF_Image_GetHeight(image) / std::max(1u, HPDF_Image_GetWidth(image));
    if (m_autoPageBreak && m_y + h > m_pageHeight - m_bottomMargin) AddPage();
    HPDF_Page_DrawImage(m_lib->page, image, static_cast<HPDF_REAL>(m_leftMargin * kPointsPerMm),
                        static_cast<HPDF_REAL>(toPdfY(m_y + h)), static_cast<HPDF_REAL>(w * kPointsPerMm),
                        static_cast<HPDF_REAL>(h * kPointsPerMm));
    m_x = m_leftMargin;
    m_y += h;
    return Ok();
}

// Draws one box at the current position and then moves as told. If its bottom passes the page
// height less the bottom margin, it goes to a new page in the same column: with a 20 mm margin on
// A4 the limit is 277 mm, so a 6 mm cell at 272 mm moves. A width of 0 reaches to the right
// margin. Without a library page nothing is drawn, but the position still moves.
void PdfDocument::Cell(double w, double h, const std::string& text, unsigned border, PdfMove move,
                       PdfAlign align, bool fill) {
    if (m_pageCount == 0) AddPage();
    const double trigger = m_pageHeight - m_bottomMargin;
    if (m_autoPageBreak && m_y + h > trigger) {
        // Continue on a new page at the same horizontal position.
        const double x = m_x;
        AddPage();
        m_x = x;
    }
    if (w == 0) w = m_pageWidth - m_rightMargin - m_x;
    if (m_lib->page) {
        const double x0 = m_x * kPointsPerMm;
        const double y0 = toPdfY(m_y);
        const double wk = w * kPointsPerMm;
        const double hk = h * kPointsPerMm;
        HPDF_Page_SetRGBStroke(m_lib->page, m_draw[0] / 255.0f, m_draw[1] / 255.0f, m_draw[2] / 255.0f);
        // The background comes first, since it would cover the frame and the text if painted
        // later.
        if (fill) {
            HPDF_Page_SetRGBFill(m_lib->page, m_fill[0] / 255.0f, m_fill[1] / 255.0f, m_fill[2] / 255.0f);
            HPDF_Page_Rectangle(m_lib->page, x0, y0 - hk, wk, hk);
            HPDF_Page_Fill(m_lib->page);
        }
        if (border != kBorderNone) {
            if (border & kBorderLeft) {
                HPDF_Page_MoveTo(m_lib->page, x0, y0);
                HPDF_Page_LineTo(m_lib->page, x0, y0 - hk);
            }
            if (border & kBorderTop) {
                HPDF_Page_MoveTo(m_lib->page, x0, y0);
                HPDF_Page_LineTo(m_lib->page, x0 + wk, y0);
            }
            if (border & kBorderRight) {
                HPDF_Page_MoveTo(m_lib->page, x0 + wk, y0);
                HPDF_Page_LineTo(m_lib->page, x0 + wk, y0 - hk);
            }
            if (border & kBorderBottom) {
                HPDF_Page_MoveTo(m_lib->page, x0, y0 - hk);
                HPDF_Page_LineTo(m_lib->page, x0 + wk, y0 - hk);
            }
            HPDF_Page_Stroke(m_lib->page);
        }
        if (!text.empty()) {
            const std::string bytes = utf8ToLatin1(text);
            const double width = GetStringWidth(text);
            // Text is not clipped: centred text wider than the cell sticks out on both sides.
            const double dx = (align == PdfAlign::Centre) ? (w - width) / 2 : m_cellMargin;
            // Puts the text about mid-height: for 10 pt in a 6 mm cell the baseline is 3 + 1.06 =
            // 4.06 mm below the top.
            const double baseline = m_y + 0.5 * h + 0.3 * (m_fontSizePt / kPointsPerMm);
            drawText(m_x + dx, baseline, bytes);
            if (m_underline) {
                // Core fonts have no underlined face: draw the line under the text.
                const double below = m_fontSizePt * 0.1 / kPointsPerMm;
                HPDF_Page_SetRGBStroke(m_lib->page, m_text[0] / 255.0f, m_text[1] / 255.0f,
                                       m_text[2] / 255.0f);
                HPDF_Page_SetLineWidth(m_lib->page, static_cast<HPDF_REAL>(m_fontSizePt * 0.05));
                HPDF_Page_MoveTo(m_lib->page, (m_x + dx) * kPointsPerMm, toPdfY(baseline + below));
                HPDF_Page_LineTo(m_lib->page, (m_x + dx + width) * kPointsPerMm, toPdfY(baseline + below));
                HPDF_Page_Stroke(m_lib->page);
                // Without this the borders of later cells would keep the thin underline width.
                HPDF_Page_SetLineWidth(m_lib->page, m_lineWidth * kPointsPerMm);
            }
        }
    }
    m_lastHeight = h;
    switch (move) {
    case PdfMove::Right:
        m_x += w;
        break;
    case PdfMove::NextLine:
        m_y += h;
        m_x = m_leftMargin;
        break;
    case PdfMove::Below:
        m_y += h;
        break;
    }
}

std::vector<std::string> PdfDocument::WrapText(const std::string& paragraph, double w) const {
    return wrapParagraph(*this, paragraph, std::max(w - 2 * m_cellMargin, 1.0));
}

// Each newline starts a new paragraph, and each wrapped line is a Cell of its own, so long text
// can break across pages between lines. A width of 0 is resolved first because WrapText needs the
// real width.
void PdfDocument::MultiCell(double w, double h, const std::string& text, PdfAlign align, bool fill) {
    if (w == 0) w = m_pageWidth - m_rightMargin - m_x;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        for (const std::string& line : WrapText(paragraph, w))
            Cell(w, h, line, kBorderNone, PdfMove::Below, align, fill);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    m_x = m_leftMargin;
}

// A negative h repeats the height of the last cell. No page break happens here; the next Cell
// checks for it.
void PdfDocument::Ln(double h) {
    m_x = m_leftMargin;
    m_y += (h < 0) ? m_lastHeight : h;
}

void PdfDocument::Line(double x1, double y1, double x2, double y2) {
    if (m_pageCount == 0) AddPage();
    if (!m_lib->page) return;
    HPDF_Page_SetRGBStroke(m_lib->page, m_draw[0] / 255.0f, m_draw[1] / 255.0f, m_draw[2] / 255.0f);
    HPDF_Page_MoveTo(m_lib->page, x1 * kPointsPerMm, toPdfY(y1));
    HPDF_Page_LineTo(m_lib->page, x2 * kPointsPerMm, toPdfY(y2));
    HPDF_Page_Stroke(m_lib->page);
}

// Builds the whole document in memory first, so a failure there leaves the target file untouched.
// An error recorded earlier, including a failed HPDF_New, ends the call here, so doc is not null
// further down.
bool PdfDocument::SaveAsFile(const std::string& path) {
    const std::string prefix = "cannot write the report '" + path + "': ";
    if (!m_error.empty()) {
        m_error = prefix + m_error;
        return false;
    }
    if (m_pageCount == 0) AddPage();
    if (HPDF_SaveToStream(m_lib->doc) != HPDF_OK || !m_error.empty()) {
        m_error = prefix + (m_error.empty() ? "the document could not be completed" : m_error);
        return false;
    }
    std::string bytes;
    HPDF_ResetStream(m_lib->doc);
    while (true) {
        HPDF_BYTE buffer[8192];
        // size is the buffer's capacity going in and the bytes read coming out, so it is set anew
        // for each round. The bytes are appended before the status test because the last chunk can
        // come together with the end status.
        HPDF_UINT32 size = sizeof buffer;
        const HPDF_STATUS status = HPDF_ReadFromStream(m_lib->doc, buffer, &size);
        bytes.append(reinterpret_cast<const char*>(buffer), size);
        if (status != HPDF_OK) break;  // HPDF_STREAM_EOF after the last chunk
    }
    m_error.clear();  // the end-of-stream status goes through the error callback

    // An existing report that may not be written stays as it is.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
        // rename needs write permission for the folder, not for the file, so without this test it
        // would replace a write-protected report.
        m_error = prefix + std::strerror(errno);
        return false;
    }
    // The temporary file is in the target's folder, so rename stays within one file system and
    // readers see either the old report or the complete new one.
    const std::string temp = path + ".part" + std::to_string(::getpid());
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) {
        m_error = prefix + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Saved because fclose may change errno. fclose also flushes buffered data, so a full disk may
    // show up there first.
    const int writeErrno = errno;
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        m_error = prefix + std::strerror(written ? errno : writeErrno);
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        m_error = prefix + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace pxc
