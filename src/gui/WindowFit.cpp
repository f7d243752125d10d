#include "gui/WindowFit.h"

#include <wx/display.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <vector>

namespace {

// The client size the frame's content needs, the toolbar's full row of tools included.
wxSize neededClientSize(wxFrame* frame, wxSizer* content) {
    wxSize client = content->GetMinSize();
    if (wxToolBar* toolbar = frame->GetToolBar())
        client.x = std::max(client.x, toolbar->GetBestSize().x);
    return client;
}

}  // namespace

void FitFrameToLayout(wxFrame* frame, wxSizer* content) {
    // The frame's client area excludes the menu bar, toolbar and status bar, so the
    // minimum client size turns into a window size that has room for all of them.
    const wxSize client = neededClientSize(frame, content);
    frame->SetMinClientSize(client);
    frame->SetClientSize(client);

    // Centred on the display's free area; a display too small for the window gets its
    // top left corner, so the title bar stays within reach.
    const int index = wxDisplay::GetFromWindow(frame);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    const wxSize size = frame->GetSize();
    frame->Move(area.x + std::max(0, (area.width - size.x) / 2),
                area.y + std::max(0, (area.height - size.y) / 2));
}

void LayoutAgain(wxWindow* window) {
    std::vector<wxWindow*> chain;
    for (wxWindow* w = window->GetParent(); w; w = w->GetParent()) {
        chain.push_back(w);
        if (w->IsTopLevel()) break;
    }
    auto* frame = chain.empty() ? nullptr : wxDynamicCast(chain.back(), wxFrame);
    if (frame && frame->GetSizer()) {
        const wxSize need = neededClientSize(frame, frame->GetSizer());
        const wxSize client = frame->GetClientSize();
        if (need.x > client.x || need.y > client.y) {
            frame->SetMinClientSize(need);
            frame->SetClientSize(wxSize(std::max(need.x, client.x), std::max(need.y, client.y)));
        }
    }
    // From the frame down: a window whose size stays the same is not laid out by itself.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Layout();
}

void FitStatusFields(wxFrame* frame, const std::vector<wxString>& widest) {
    wxStatusBar* bar = frame->GetStatusBar();
    if (!bar || widest.empty()) return;
    const int padding = 2 * bar->GetTextExtent("M").x;
    std::vector<int> widths;
    int needed = 0;
    for (const wxString& text : widest) {
        widths.push_back(bar->GetTextExtent(text).x + padding);
        needed += widths.back();
    }
    needed += padding;   // the bar's borders and size grip
    widths.back() = -1;  // the last field takes what is left
    bar->SetFieldsCount(static_cast<int>(widths.size()));
    bar->SetStatusWidths(static_cast<int>(widths.size()), widths.data());
    const int index = wxDisplay::GetFromWindow(frame);
    const int screen = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea().width;
    const wxSize client = frame->GetClientSize();
    if (client.x < needed) frame->SetClientSize(std::min(needed, screen - (frame->GetSize().x - client.x)), client.y);
}
