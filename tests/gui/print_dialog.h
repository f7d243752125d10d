#pragma once
// An expectation for the print dialog of the result windows' Print command: records
// the orientation the dialog was opened with, makes the user's choice of orientation
// and answers.
#include <optional>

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
