#pragma once
// A small page-description layer on libharu: A4 pages measured in millimetres from the
// top-left corner, core fonts, colours, bordered cells that advance a current position,
// automatic page breaks and saving. Reports derive from it and write cell by cell.
#include <memory>
#include <string>
#include <vector>

namespace pxc {

// Border sides of a cell; combine with |.
enum PdfBorder : unsigned {
    kBorderNone = 0,
    kBorderLeft = 1,
    kBorderTop = 2,
    kBorderRight = 4,
    kBorderBottom = 8,
    kBorderAll = 15,
};

// Where the position goes after a cell.
enum class PdfMove {
    Right,     // to the right edge of the cell, same line
    NextLine,  // to the left margin, below the cell
    Below,     // straight below the cell, same x
};

enum class PdfAlign { Left, Centre };

class PdfDocument {
public:
    PdfDocument();
    virtual ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    void SetMargins(double left, double top, double right);
    void SetAutoPageBreak(bool enabled, double bottomMargin);
    void AddPage();
    int PageCount() const { return m_pageCount; }

    // family: "Arial"/"Helvetica", "Courier" or "Times" (case-insensitive);
    // style: any of the letters B (bold), I (italic), U (underline).
    void SetFont(const std::string& family, const std::string& style, double sizePt);
    void SetTextColour(int grey) { SetTextColour(grey, grey, grey); }
    void SetTextColour(int r, int g, int b);
    void SetFillColour(int grey) { SetFillColour(grey, grey, grey); }
    void SetFillColour(int r, int g, int b);
    void SetDrawColour(int r, int g, int b);
    void SetLineWidth(double mm);

    // One rectangular cell at the current position. Text is UTF-8; characters outside
    // the core fonts' Latin-1 set print as "?".
    void Cell(double w, double h, const std::string& text = "",
              unsigned border = kBorderNone, PdfMove move = PdfMove::Right,
              PdfAlign align = PdfAlign::Left, bool fill = false);
    // Text wrapped at blanks (and at "\n") into lines of width w, each a cell of
    // height h; a word wider than w is broken inside. Ends on the next line.
    void MultiCell(double w, double h, const std::string& text,
                   PdfAlign align = PdfAlign::Left, bool fill = false);
    // The lines MultiCell would draw for one paragraph in a cell of width w.
    std::vector<std::string> WrapText(const std::string& paragraph, double w) const;
    // Back to the left margin and down by h (by the last cell's height when h < 0).
    void Ln(double h = -1);
    void Line(double x1, double y1, double x2, double y2);
    // A PNG picture w mm wide (its height in proportion) at the left margin below the
    // current position, on a new page when it does not fit; ends below the picture.
    // False (and Error()) when the file cannot be read as PNG.
    bool Image(const std::string& pngPath, double w);

    double GetStringWidth(const std::string& text) const;
    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    void SetX(double x) { m_x = x; }
    void SetY(double y) { m_x = m_leftMargin; m_y = y; }
    void SetXY(double x, double y) { m_x = x; m_y = y; }
    double GetPageWidth() const { return m_pageWidth; }
    double GetPageHeight() const { return m_pageHeight; }
    double GetLeftMargin() const { return m_leftMargin; }
    double GetRightMargin() const { return m_rightMargin; }
    double GetCellMargin() const { return m_cellMargin; }
    double GetFontSize() const { return m_fontSizePt; }

    // Writes the document to `path`. The file appears whole or not at all: it is
    // written beside the target and renamed over it. False with Error() on failure.
    bool SaveAsFile(const std::string& path);
    // Empty while nothing has gone wrong; otherwise the first failure.
    const std::string& Error() const { return m_error; }
    bool Ok() const { return m_error.empty(); }

    // Called by the library's error callback.
    void RecordLibraryError(unsigned long errorNo, unsigned long detailNo);

private:
    void* currentFont() const;  // the library's font handle
    void applyPageState();
    void drawText(double x, double baselineY, const std::string& latin1);
    double toPdfY(double y) const { return (m_pageHeight - y) * kPointsPerMm; }
    void fail(const std::string& message);

    static constexpr double kPointsPerMm = 72.0 / 25.4;

    struct LibraryHandles;  // the library's document and current page
    std::unique_ptr<LibraryHandles> m_lib;
    int m_pageCount = 0;
    double m_pageWidth = 210.0;
    double m_pageHeight = 297.0;
    double m_leftMargin = 10.0;
    double m_topMargin = 10.0;
    double m_rightMargin = 10.0;
    double m_bottomMargin = 20.0;
    bool m_autoPageBreak = true;
    double m_cellMargin = 1.0;
    double m_x = 10.0;
    double m_y = 10.0;
    double m_lastHeight = 0.0;
    std::string m_fontName = "Helvetica";
    bool m_underline = false;
    double m_fontSizePt = 12.0;
    double m_lineWidth = 0.2;
    int m_text[3] = {0, 0, 0};
    int m_fill[3] = {255, 255, 255};
    int m_draw[3] = {0, 0, 0};
    std::string m_error;
};

// UTF-8 to the core fonts' WinAnsi (Latin-1) bytes; other characters become "?".
std::string utf8ToLatin1(const std::string& text);

}  // namespace pxc
