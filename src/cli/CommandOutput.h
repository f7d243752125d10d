#pragma once
// How the pxc commands show what their actions tell them: every text that may hold
// a file name, a value from a file or a word of the command line is shown with its
// control bytes escaped, so nothing printed can act on the terminal.
#include <string>
#include <vector>

namespace pxc::cli {

// "pxc COMMAND: TEXT" on stderr.
void printProblem(const std::string& command, const std::string& text);

// TEXT and a line end on stdout.
void printLine(const std::string& text);

// A run's temperatures as listed, one per line on stdout.
void listTemperatures(const std::vector<std::string>& temperatures);

// A temperature the run does not hold: said on stderr, the run's listed on stdout.
void refuseTemperature(const std::string& command, const std::string& typed,
                       const std::vector<std::string>& temperatures);

}  // namespace pxc::cli
