#include "plot/mpPrintout.h"

#include <algorithm>

#include "plot/mpWindow.h"

namespace {
// Width in logical units the page is laid out with: close to a window on screen,
// so fonts, pens and margins keep their proportions on paper.
constexpr int kLogicalPageWidth = 800;
}  // namespace

mpPrintout::mpPrintout(mpWindow* drawWindow, const wxString& title)
    : wxPrintout(title), m_plotWindow(drawWindow) {}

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
    m_plotWindow->RenderTo(*dc, logical);
    return true;
}

void mpPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) {
    *minPage = *maxPage = *selPageFrom = *selPageTo = 1;
}
