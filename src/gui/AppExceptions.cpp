#include "gui/AppExceptions.h"

#include <new>

#include <wx/msgdlg.h>

#include "gui/kelvo-app.h"

bool ReportExceptionInMainLoop() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        // Files are written through temporary files, so a stopped command leaves none
        // half-written.
        wxMessageBox("Out of memory: the last command was stopped.\nFiles on disk are unchanged.", "Message",
                     wxOK | wxCENTRE, nullptr);
        return true;
    }
}

bool MyApp::OnExceptionInMainLoop() { return ReportExceptionInMainLoop(); }
