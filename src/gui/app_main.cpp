// Entry point of the desktop program.
#include "gui/kelvo-app.h"

wxIMPLEMENT_APP(MyApp);
