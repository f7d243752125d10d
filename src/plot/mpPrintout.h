// Prints the plot window on one page, scaled to fill the page; a caption, when given,
// takes a line below the plot (the file the plot comes from, so printouts of different
// data can be told apart).
#pragma once

#include <wx/print.h>

class mpWindow;

class mpPrintout : public wxPrintout {
public:
    explicit mpPrintout(mpWindow* drawWindow, const wxString& title = "Plot",
                        const wxString& caption = wxEmptyString);

    const wxString& Caption() const { return m_caption; }

    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

private:
    mpWindow* m_plotWindow;
    wxString m_caption;
};
