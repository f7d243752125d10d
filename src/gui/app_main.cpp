// Entry point of the desktop program.
#include <cstring>
#include <iostream>

#include "gui/kelvo-app.h"
#include "pxc_config.h"

wxIMPLEMENT_APP_NO_MAIN(MyApp);

int main(int argc, char** argv) {
    // Answered before the toolkit starts, so it needs no display and opens no window.
    if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "pxc-gui (PXC-Clustering Tool) " PXC_VERSION "\n";
        return 0;
    }
    return wxEntry(argc, argv);
}
