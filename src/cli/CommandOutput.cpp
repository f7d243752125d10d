/*
 * Gives the commands their one-line messages: results go to stdout, problems to stderr with the
 * command's name in front.
 */
#include "cli/CommandOutput.h"

#include <iostream>

#include "engine/EscapedText.h"

namespace pxc::cli {

void printProblem(const std::string& command, const std::string& text) {
    std::cerr << "pxc " << command << ": " << escapeControlBytes(text) << "\n";
}

void printLine(const std::string& text) { std::cout << escapeControlBytes(text) << "\n"; }

void listTemperatures(const std::vector<std::string>& temperatures) {
    for (const std::string& t : temperatures) printLine(t);
}

void refuseTemperature(const std::string& command, const std::string& typed,
                       const std::vector<std::string>& temperatures) {
    // The typed temperature is joined in as it is, because printProblem escapes the whole text.
    printProblem(command, "the run holds no temperature " + typed + "; its temperatures are listed on standard output");
    listTemperatures(temperatures);
}

}  // namespace pxc::cli
