#include "gui/MainLabels.h"

#include <algorithm>

#include "gui/WindowFit.h"

namespace {

// The path label never asks for more width than this; it shows what fits of the path.
constexpr int kPathMinWidth = 120;

}  // namespace

PathLabel::PathLabel(wxWindow* parent, wxWindowID id)
    : wxStaticText(parent, id, "", wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_START | wxST_NO_AUTORESIZE,
                   "staticText") {
    SetMinSize(wxSize(kPathMinWidth, -1));
}

void PathLabel::SetLabel(const wxString& path) {
    m_path = path;
    wxStaticText::SetLabel(EscapeMnemonics(path));
    SetToolTip(path);
    if (path.empty()) {
        UnsetToolTip();
        if (onCleared) onCleared();
    }
}

wxString PathLabel::GetLabel() const { return m_path; }

StatusLabel::StatusLabel(wxWindow* parent, const wxSize& size)
    : wxStaticText(parent, wxID_ANY, "", wxDefaultPosition, size, 0, "staticText"), m_initialSize(size) {}

void StatusLabel::SetLabel(const wxString& text) {
    if (text == wxStaticText::GetLabel()) return;
    wxStaticText::SetLabel(text);
    InvalidateBestSize();
    // The size given at creation stays the least size; the text may ask for more.
    SetMinSize(wxDefaultSize);
    const wxSize best = GetBestSize();
    SetMinSize(wxSize(std::max(best.x, m_initialSize.x), std::max(best.y, m_initialSize.y)));
    LayoutAgain(this);
}
