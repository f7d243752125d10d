#pragma once
// Support for the result windows' Print and Print Preview commands: an expectation for
// the print dialog (records the orientation it was opened with, makes the user's choice
// and answers) and the preview frame a preview opened.
#include <gtest/gtest.h>

#include <optional>

#include <wx/app.h>

#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/testing.h>

// The print dialog answered with `answer`; `choice`, when given, is chosen first, and
// `seen`, when given, receives the orientation the dialog opened with.
class ExpectPrintDialog : public wxExpectModalBase<wxPrintDialogBase, ExpectPrintDialog> {
public:
    explicit ExpectPrintDialog(int answer, std::optional<wxPrintOrientation> choice = std::nullopt,
                               wxPrintOrientation* seen = nullptr)
        : m_answer(answer), m_choice(choice), m_seen(seen) {}

protected:
    int OnInvoked(wxPrintDialogBase* dlg) const override {
        wxPrintData& data = dlg->GetPrintDialogData().GetPrintData();
        if (m_seen) *m_seen = data.GetOrientation();
        if (m_choice) data.SetOrientation(*m_choice);
        return m_answer;
    }

private:
    int m_answer;
    std::optional<wxPrintOrientation> m_choice;
    wxPrintOrientation* m_seen;
};

// Checks that a preview frame with this title is open over `parent`, then closes it as
// a user closes it: that ends its hold on the other windows, which destroying it with
// its parent would leak.
inline void ExpectPreviewFrame(const wxString& title, wxWindow* parent) {
    wxPreviewFrame* preview = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<wxPreviewFrame*>(window)) preview = frame;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetTitle(), title);
    EXPECT_EQ(preview->GetName(), "frame");
    EXPECT_EQ(preview->GetParent(), parent);
    preview->Close(true);
    wxYield();
}
