#include "gui/StartupExperiment.h"

#include <wx/cmdline.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "gui/kelvo-app.h"

void OpenAtStartup(MyFrame& frame, const wxString& path) {
    wxFileName name(path);
    name.MakeAbsolute();
    // Open's file dialog leaves the process in the chosen file's folder, and every
    // relative path of the experiment (its matrix, evaluation and report files) is
    // read from there afterwards: the start-up argument does the same.
    if (wxFileName::DirExists(name.GetPath())) wxSetWorkingDirectory(name.GetPath());
    frame.openExperiment(name.GetFullPath());
}

void MyApp::OnInitCmdLine(wxCmdLineParser& parser) {
    wxApp::OnInitCmdLine(parser);
    parser.AddParam("experiment file to open", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool MyApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    if (!wxApp::OnCmdLineParsed(parser)) return false;
    if (parser.GetParamCount() > 0) m_startupExperiment = parser.GetParam(0);
    return true;
}
