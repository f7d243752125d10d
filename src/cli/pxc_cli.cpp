// pxc: the command-line runner on the engine and files of the desktop program.
#include <cstring>
#include <iostream>
#include <new>
#include <string>

#include "cli/commands.h"
#include "engine/EscapedText.h"
#include "pxc_config.h"

namespace {

const char* const kUsage =
    "usage: pxc COMMAND [ARGS]\n"
    "\n"
    "commands:\n"
    "  run EXPERIMENT             run the method named in a freshly saved experiment file\n"
    "                             and append the result records; progress on stderr\n"
    "  check MATRIX               check a distance matrix file as Save does\n"
    "  evaluate EXPERIMENT [TEMP] evaluate one temperature of a superparamagnetic run:\n"
    "                             <stem>_evaluate.txt and <stem>_T<TEMP>.pdf\n"
    "  report EXPERIMENT          write the PDF report <stem>.pdf of a sequential run\n"
    "  generate [--plain] [-o PATH]\n"
    "                             write the 5000-point test matrix (--plain: without\n"
    "                             row numbers, ready for check and run)\n"
    "  map EXPERIMENT|MATRIX [-o CSV]  the points placed in the plane by their\n"
    "                             distances, CSV point,x,y (<stem>_map.csv)\n"
    "  distances POINTS [-o M]    a table of feature vectors to a distance matrix\n"
    "  neighbours TABLE [-o G]    a table of feature vectors to a neighbour-graph file:\n"
    "                             each item's k nearest neighbours (large data sets)\n"
    "  labels EXPERIMENT [TEMP]   one cluster number per point, CSV \"point,cluster\"\n"
    "  suggest EXPERIMENT         suggest a temperature of a superparamagnetic run\n"
    "  new MATRIX [--k 5,10 ...]  write freshly saved experiment files as Save does, one\n"
    "                             per combination of the parameter values given\n"
    "  summary EXPERIMENT...      one tab-separated line per experiment: parameters,\n"
    "                             extent, suggestion, state\n"
    "\n"
    "pxc COMMAND --help tells more about one command; pxc --version names the version.\n";

// Ties the word typed after pxc to the function that runs it. The function gets the words after
// the name and returns the exit status of the process.
struct Command {
    const char* name;
    int (*run)(const pxc::cli::Args&);
};

// Searched from top to bottom for an exact match of the name. The usage text above is kept by
// hand, so a new command needs an entry here, a line there and a declaration in commands.h.
const Command kCommands[] = {
    {"run", pxc::cli::cmdRun},
    {"check", pxc::cli::cmdCheck},
    {"evaluate", pxc::cli::cmdEvaluate},
    {"report", pxc::cli::cmdReport},
    {"generate", pxc::cli::cmdGenerate},
    {"map", pxc::cli::cmdMap},
    {"distances", pxc::cli::cmdDistances},
    {"neighbours", pxc::cli::cmdNeighbours},
    {"labels", pxc::cli::cmdLabels},
    {"suggest", pxc::cli::cmdSuggest},
    {"new", pxc::cli::cmdNew},
    {"summary", pxc::cli::cmdSummary},
};

}  // namespace

namespace pxc::cli {
// Looks at all the words, wherever they stand, so "-h" counts even where an option would expect
// its value, as in "-o -h".
bool wantsHelp(const Args& args) {
    for (const auto& a : args)
        if (a == "-h" || a == "--help") return true;
    return false;
}
}  // namespace pxc::cli

int main(int argc, char** argv) {
    // Without a command the usage text goes to standard error with status 2; when asked for, it
    // goes to standard output with status 0.
    if (argc < 2) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string name = argv[1];
    if (name == "-h" || name == "--help" || name == "help") {
        std::cout << kUsage;
        return 0;
    }
    if (name == "--version") {
        // The version is joined to the text by the compiler, which works only while PXC_VERSION is
        // defined as a string literal.
        std::cout << "pxc (PXC-Clustering Tool) " PXC_VERSION "\n";
        return 0;
    }
    for (const Command& c : kCommands) {
        if (name != c.name) continue;
        // Memory running out (a crafted input, a machine too small) is reported, not
        // an abort; files are written through temporary files, so none is half done.
        try {
            // Skips the program name and the command name. With "pxc map a.txt" argc is 3, so the
            // command gets the single word "a.txt"; with the name alone both pointers are equal
            // and the list is empty. The list is built inside the try block, so running out of
            // memory there is reported too.
            return c.run(pxc::cli::Args(argv + 2, argv + argc));
        } catch (const std::bad_alloc&) {
            // The name can be printed as it is, because it has just matched an entry of the table.
            std::cerr << "pxc " << name << ": out of memory; nothing more was written\n";
            return 1;
        }
    }
    // This name matched nothing and can hold arbitrary bytes, so it is escaped before printing,
    // unlike the one in the message above.
    std::cerr << "pxc: unknown command '" << pxc::escapeControlBytes(name) << "'\n\n" << kUsage;
    return 2;
}
