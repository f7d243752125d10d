#include "gui/ResultDispatch.h"

// The result windows are added by their own modules; until then nothing opens.
void ShowSuperparamagneticResults(wxFrame*, const std::string&) {}

void ShowSequentialResults(wxFrame*, const std::string&) {}
