/*
 * Tries two places derived from the program's path, asking the caller's exists about each, so the
 * search itself never touches the disk.
 */
#include "gui/HelpLocation.h"

#include <wx/filename.h>

#include "gui/kelvo-app.h"
#include "pxc_config.h"

wxString FindHelpDocument(const wxString& executablePath, wxChar separator,
                          const std::function<bool(const wxString&)>& exists) {
    const wxString beside = HelpDocumentPath(executablePath, separator);
    if (exists(beside)) return beside;
    wxFileName installed(executablePath.BeforeLast(separator) + separator + PXC_DOCDIR_FROM_BINDIR +
                         separator + "help.pdf");
    // Collapses the dot steps, turning /usr/bin/../share into /usr/share.
    installed.Normalize(wxPATH_NORM_DOTS);
    if (exists(installed.GetFullPath())) return installed.GetFullPath();
    return beside;
}
