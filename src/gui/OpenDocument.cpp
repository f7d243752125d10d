#include "gui/OpenDocument.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace {

bool StartViewer(const std::vector<std::string>& argv) {
    std::vector<const char*> args;
    for (const std::string& a : argv) args.push_back(a.c_str());
    args.push_back(nullptr);
    // An argument vector, not a command line: no shell sees the path. A viewer that
    // cannot be started is the caller's to report, not a log window's.
    wxLogNull quiet;
    return wxExecute(args.data(), wxEXEC_ASYNC) > 0;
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
    return Starter() ? Starter()(argv) : StartViewer(argv);
}

void SetDocumentStarter(DocumentStarter starter) { Starter() = std::move(starter); }
