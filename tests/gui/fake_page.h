#pragma once
// A printer page substitute for printout tests: an A4 bitmap at 72 pixels per inch
// that a printout draws on as on a printer's page.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/print.h>

struct FakePage {
    static constexpr int kWidth = 595;
    static constexpr int kHeight = 842;
    wxBitmap bitmap{kWidth, kHeight};
    wxMemoryDC dc{bitmap};

    void attach(wxPrintout& printout) {
        printout.SetDC(&dc);
        printout.SetPageSizePixels(kWidth, kHeight);
        printout.SetPageSizeMM(210, 297);
        printout.SetPPIScreen(72, 72);
        printout.SetPPIPrinter(72, 72);
        printout.SetPaperRectPixels(wxRect(0, 0, kWidth, kHeight));
    }
    // The page as drawn; the page takes no more drawing after this.
    wxImage image() {
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
};
