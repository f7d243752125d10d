// pxc-helpdoc: lays out the help text (Markdown) as help.pdf at build time.
#include <fstream>
#include <iostream>
#include <sstream>

#include "report/HelpDocument.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pxc-helpdoc HELP.md HELP.pdf\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "pxc-helpdoc: cannot open '" << argv[1] << "'\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    // Pictures are named relative to the help text's folder.
    const std::string source = argv[1];
    const std::size_t slash = source.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : source.substr(0, slash);
    if (!pxc::writeHelpDocument(text.str(), argv[2], error, folder)) {
        std::cerr << "pxc-helpdoc: " << error << "\n";
        return 1;
    }
    return 0;
}
