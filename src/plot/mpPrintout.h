// Prints the plot window on one page, scaled to fill the page.
#pragma once

#include <wx/print.h>

class mpWindow;

class mpPrintout : public wxPrintout {
public:
    explicit mpPrintout(mpWindow* drawWindow, const wxString& title = "Plot");

    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

private:
    mpWindow* m_plotWindow;
};
