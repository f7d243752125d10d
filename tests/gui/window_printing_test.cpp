// The print command every result window shares: a window that remembers the
// printer's settings starts its next print from the confirmed ones, one that does not
// starts afresh each time.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/print.h>

#include "gui/WindowPrinting.h"
#include "gui/print_checks.h"

namespace {

// A one-page printout that draws nothing.
class BlankPrintout : public wxPrintout {
public:
    explicit BlankPrintout(const wxString& title) : wxPrintout(title) {}
    bool OnPrintPage(int) override { return true; }
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override {
        *minPage = *maxPage = *from = *to = 1;
    }
};


void sendMenu(wxFrame* frame, int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    frame->ProcessWindowEvent(command);
}

constexpr int kPreviewId = wxID_HIGHEST + 1;
constexpr int kPrintId = wxID_HIGHEST + 2;

// Two prints in a row, each confirmed after choosing portrait: where the second
// print's dialog starts.
TEST(WindowPrinting, ConfirmedSettingsAreKeptOnlyByAWindowThatRemembersThem) {
    const struct {
        const char* what;
        bool remembers;
        wxPrintOrientation secondStart;
    } cases[] = {
        {"remembers", true, wxPORTRAIT},
        {"starts afresh", false, wxLANDSCAPE},
    };
    for (const auto& c : cases) {
        wxPrintData kept;
        kept.SetOrientation(wxLANDSCAPE);
        PrintSetup print;
        print.makePrintout = [](const wxString& title) { return new BlankPrintout(title); };
        print.startData.SetOrientation(wxLANDSCAPE);
        if (c.remembers) print.remembered = &kept;
        auto* frame = new wxFrame(nullptr, wxID_ANY, "window");
        WindowPrinting printing(frame, std::move(print));
        printing.BindCommands(*frame, kPreviewId, kPrintId);

        wxPrintOrientation first = wxPORTRAIT, second = wxPORTRAIT;
        wxTEST_DIALOG(sendMenu(frame, kPrintId), ExpectPrintDialog(wxID_OK, wxPORTRAIT, &first));
        wxTEST_DIALOG(sendMenu(frame, kPrintId), ExpectPrintDialog(wxID_CANCEL, wxPORTRAIT, &second));
        EXPECT_EQ(first, wxLANDSCAPE) << c.what;
        EXPECT_EQ(second, c.secondStart) << c.what;
        // A cancelled print changes nothing kept.
        EXPECT_EQ(kept.GetOrientation(), c.remembers ? wxPORTRAIT : wxLANDSCAPE) << c.what;
        frame->Destroy();
        wxYield();
    }
}

}  // namespace
