#pragma once
// Where Help → Info finds the user guide.
#include <wx/string.h>

#include <functional>

// help.pdf beside the program (a build folder, or a folder the programs were copied
// into together) when it is there; otherwise the guide in the documentation folder
// of the prefix the program was installed into (<prefix>/bin/pxc-gui →
// <prefix>/share/doc/pxc-clustering/help.pdf) when that is there; otherwise the path
// beside the program, so the viewer's own message tells the user what is missing.
wxString FindHelpDocument(const wxString& executablePath, wxChar separator,
                          const std::function<bool(const wxString&)>& exists);
