#include "gui/ResultDispatch.h"

#include "gui/KelvoDiagram2.h"

// The result windows are added by their own modules; until then nothing opens.
void ShowSuperparamagneticResults(wxFrame*, const std::string&) {}

void ShowSequentialResults(wxFrame* mainFrame, const std::string& experimentPath) {
    auto* frame = new KelvoDia2Frame(mainFrame, experimentPath);
    frame->Show(true);
}
