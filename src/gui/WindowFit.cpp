#include "gui/WindowFit.h"

#include <wx/display.h>
#include <wx/toolbar.h>

#include <algorithm>

void FitFrameToLayout(wxFrame* frame, wxSizer* content) {
    // The frame's client area excludes the menu bar, toolbar and status bar, so the
    // minimum client size turns into a window size that has room for all of them.
    wxSize client = content->GetMinSize();
    if (wxToolBar* toolbar = frame->GetToolBar())
        client.x = std::max(client.x, toolbar->GetBestSize().x);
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
