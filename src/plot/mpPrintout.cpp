#include "plot/mpPrintout.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/font.h>

#include "plot/mpWindow.h"

namespace {
// Width in logical units the page is laid out with: close to a window on screen,
// so fonts, pens and margins keep their proportions on paper.
constexpr int kLogicalPageWidth = 800;
// The line below the plot that holds the caption, and the caption's font size.
constexpr int kCaptionLine = 24;
constexpr int kCaptionPoints = 9;
}  // namespace

mpPrintout::mpPrintout(mpWindow* drawWindow, const wxString& title, const wxString& caption)
    : wxPrintout(title), m_plotWindow(drawWindow), m_caption(caption) {}

bool mpPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (dc == nullptr || m_plotWindow == nullptr || page != 1) return false;
    int pageWidth = 0;
    int pageHeight = 0;
    GetPageSizePixels(&pageWidth, &pageHeight);
    if (pageWidth <= 0 || pageHeight <= 0) dc->GetSize(&pageWidth, &pageHeight);
    if (pageWidth <= 0 || pageHeight <= 0) return false;
    // A surface of the page's proportions, scaled by the printing framework.
    const wxSize logical(kLogicalPageWidth,
                         std::max(1, kLogicalPageWidth * pageHeight / pageWidth));
    FitThisSizeToPage(logical);
    // The plot above; a caption on the line below it, from the left edge of the page.
    const int plotHeight = m_caption.empty() ? logical.y : std::max(1, logical.y - kCaptionLine);
    m_plotWindow->RenderTo(*dc, wxSize(logical.x, plotHeight));
    if (!m_caption.empty()) {
        dc->SetFont(wxFont(kCaptionPoints, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
        dc->SetTextForeground(*wxBLACK);
        dc->DrawText(m_caption, 4, plotHeight + std::max(0, (kCaptionLine - dc->GetCharHeight()) / 2));
    }
    return true;
}

void mpPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) {
    *minPage = *maxPage = *selPageFrom = *selPageTo = 1;
}
