// The main window's end is the application's end: result windows are top-level
// windows of their own, which would otherwise keep the program running without it.
#include <wx/app.h>

#include <vector>

#include "gui/RunControl.h"
#include "gui/kelvo-app.h"

MyFrame::~MyFrame() {
    // Destroy() takes a window off the list only later; iterate over a copy.
    const std::vector<wxWindow*> others(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    for (wxWindow* window : others)
        if (window != this && !window->IsBeingDeleted()) window->Destroy();
}
