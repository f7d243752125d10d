#pragma once
// Labels of the main window whose text changes while it runs.
#include <wx/stattext.h>

#include <functional>

// The path of the current experiment: a long path is shown with its leading folders
// left out ("...folder/experiment.txt"), so the file name stays whole, with the whole
// path as tooltip; a "&" is shown as it is. GetLabel() gives back the
// path as it was set, which stays the window's record of the current experiment.
class PathLabel : public wxStaticText {
public:
    PathLabel(wxWindow* parent, wxWindowID id);
    void SetLabel(const wxString& path) override;
    wxString GetLabel() const override;

    // Called each time the label is set to the empty text.
    std::function<void()> onCleared;

private:
    wxString m_path;
};

// A status line shown whole: it takes the width its text needs, and the window is laid
// out again (and grows when it must) whenever the text changes.
class StatusLabel : public wxStaticText {
public:
    StatusLabel(wxWindow* parent, const wxSize& size);
    void SetLabel(const wxString& text) override;

private:
    wxSize m_initialSize;
};
