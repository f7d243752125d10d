#pragma once
// `pxc-gui [EXPERIMENT]`: the experiment named on the command line is opened at
// start-up exactly as File -> Open would open it.
#include <wx/string.h>

class MyFrame;

// Opens `path` (relative paths from the current folder) in the main window and, as
// Open's file dialog does, makes the experiment's folder the current folder. A file
// that cannot be opened gives Open's message and leaves the window empty.
void OpenAtStartup(MyFrame& frame, const wxString& path);
