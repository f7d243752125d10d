#include "gui/OpenDocument.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/process.h>
#include <wx/utils.h>

#include "gui/FileText.h"

namespace {

void ReportNoViewer(const std::string& path) {
    wxMessageBox("The document could not be shown: no PDF viewer could be started.\nThe file is at:\n" +
                     fromFileText(path),
                 "Message", wxOK | wxCENTRE, nullptr);
}

// The desktop's opener ends with a failure status when it finds no viewer for the
// file; that is reported when it happens.
class ViewerProcess : public wxProcess {
public:
    explicit ViewerProcess(std::string path) : m_path(std::move(path)) {}
    void OnTerminate(int, int status) override {
        if (status != 0) ReportNoViewer(m_path);
        delete this;
    }

private:
    std::string m_path;
};

bool StartViewer(const std::vector<std::string>& argv) {
    std::vector<const char*> args;
    for (const std::string& a : argv) args.push_back(a.c_str());
    args.push_back(nullptr);
    // An argument vector, not a command line: no shell sees the path. A viewer that
    // cannot be started is reported in a message box, not a log window.
    wxLogNull quiet;
    auto* process = new ViewerProcess(argv.back());
    if (wxExecute(args.data(), wxEXEC_ASYNC, process) > 0) return true;
    delete process;
    return false;
}

DocumentStarter& Starter() {
    static DocumentStarter starter;
    return starter;
}

}  // namespace

std::vector<std::string> DocumentViewerCommand(const std::string& path) {
    if (!path.empty() && path[0] == '/') return {"xdg-open", path};
    return {"xdg-open", wxGetCwd().utf8_string() + "/" + path};
}

bool OpenDocument(const std::string& path) {
    const std::vector<std::string> argv = DocumentViewerCommand(path);
    const bool started = Starter() ? Starter()(argv) : StartViewer(argv);
    if (!started) ReportNoViewer(argv.back());
    return started;
}

void SetDocumentStarter(DocumentStarter starter) { Starter() = std::move(starter); }
