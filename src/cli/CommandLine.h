#pragma once
// The one reader of a pxc command's words: each command lists its options and the
// texts of its usage errors; the reader takes the words in order, answers -h/--help
// with the usage and refuses a misused word with the problem and the usage on stderr.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"

namespace pxc::cli {

struct CommandOption {
    std::vector<std::string> names;  // e.g. {"-o", "--output"}
    bool takesValue = false;         // the next word is its value, whatever it looks like
    bool once = false;               // given again, it is refused
    // Takes the option (an empty value for a flag); returns a usage problem, or "".
    std::function<std::string(const std::string& value)> take;
};

// An option that sets `given`.
CommandOption flagOption(std::vector<std::string> names, bool& given, bool once = false);

// An option whose value is kept in `value`.
CommandOption valueOption(std::vector<std::string> names, std::string& value, bool once = false);

// Which words starting with '-' that name no option are words rather than unknown options.
enum class DashWords {
    All,                  // every one: the command has few options and takes any file name
    None,                 // none (an empty word is refused too)
    LoneDash,             // only "-" (an empty word is refused too)
    LoneDashAndNumbers,   // "-", and numbers such as "-0.5" or "-.5" (and the empty word)
};

// What a command accepts and how it words a refusal; "{}" in a text stands for the word
// refused.
struct CommandRules {
    CommandRules(std::string command, const char* usage, std::string wordsExpected)
        : command(std::move(command)), usage(usage), wordsExpected(std::move(wordsExpected)) {}

    std::string command;  // "run"
    const char* usage;
    std::string wordsExpected;  // fewer words than minWords, or more when extraWord is empty
    std::vector<CommandOption> options;
    DashWords dashWords = DashWords::All;
    std::size_t minWords = 1;
    std::size_t maxWords = 1;
    std::string extraWord;      // a word beyond maxWords, said at once; empty: counted at the end
    std::string unknownOption = "unknown option '{}'";
    std::string missingValue = "{} needs a value";
    std::string givenTwice = "{} is given twice";
};

// The words that are no options, or the exit status when the command ends here (0 after
// the usage asked for, 2 after a usage error).
struct CommandLine {
    std::vector<std::string> words;
    std::optional<int> exitStatus;
};

CommandLine readCommandLine(const Args& args, const CommandRules& rules);

// "pxc COMMAND: PROBLEM", an empty line and the usage on stderr; returns 2.
int usageError(const CommandRules& rules, const std::string& problem);

}  // namespace pxc::cli
