/*
 * Walks a command's words from left to right, matching each against the options in its rules and
 * collecting the rest as plain words. An option's take function stores its value straight into the
 * command's own variables, so these may be partly filled when a later word is refused. A usage
 * problem travels back as text, empty meaning none, and becomes an exit status that the command
 * must test before it uses the words.
 */
#include "cli/CommandLine.h"

#include <cctype>
#include <iostream>
#include <utility>

#include "cli/CommandOutput.h"

namespace pxc::cli {

namespace {

// `text` with its "{}" replaced by `word`.
std::string naming(const std::string& text, const std::string& word) {
    // Just the first "{}" is replaced; a text without one comes back unchanged.
    const std::size_t at = text.find("{}");
    if (at == std::string::npos) return text;
    return text.substr(0, at) + word + text.substr(at + 2);
}

bool isWord(const std::string& arg, DashWords dashWords) {
    switch (dashWords) {
        case DashWords::All:
            return true;
        case DashWords::None:
            return !arg.empty() && arg[0] != '-';
        case DashWords::LoneDash:
            return !arg.empty() && (arg[0] != '-' || arg == "-");
        case DashWords::LoneDashAndNumbers:
            // "-0.5" and "-.5" pass on their second character, while "-x" is refused. The cast is
            // needed because std::isdigit is undefined for negative char values.
            return arg.size() < 2 || arg[0] != '-' || std::isdigit(static_cast<unsigned char>(arg[1])) ||
                   arg[1] == '.';
    }
    return true;
}

const CommandOption* optionNamed(const CommandRules& rules, const std::string& arg) {
    for (const CommandOption& option : rules.options)
        for (const std::string& name : option.names)
            if (name == arg) return &option;
    return nullptr;
}

// The usage problem of the words, or "".
std::string readWords(const Args& args, const CommandRules& rules, std::vector<std::string>& words) {
    // Holds options rather than names, so two spellings of one option, such as "-o" and
    // "--output", count as the same option given twice.
    std::vector<const CommandOption*> given;
    const std::string& extraWord = rules.extraWord;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Options are looked up before the dash rule is applied, so even with DashWords::All a
        // listed option is not taken for a word.
        if (const CommandOption* option = optionNamed(rules, arg)) {
            bool again = false;
            for (const CommandOption* earlier : given) again = again || earlier == option;
            if (again && option->once) return naming(rules.givenTwice, arg);
            given.push_back(option);
            std::string value;
            if (option->takesValue) {
                if (i + 1 >= args.size()) return naming(rules.missingValue, arg);
                // Moves i onto the value, so the loop does not read it again as an option or word.
                value = args[++i];
            }
            const std::string problem = option->take(value);
            if (!problem.empty()) return problem;
        } else if (!isWord(arg, rules.dashWords)) {
            // An empty word would read badly as an unknown option, so it gets the text for a wrong
            // word.
            return arg.empty() ? naming(extraWord.empty() ? rules.wordsExpected : extraWord, arg)
                               : naming(rules.unknownOption, arg);
        } else if (words.size() == rules.maxWords && !extraWord.empty()) {
            return naming(extraWord, arg);
        } else {
            words.push_back(arg);
        }
    }
    // Too many words get this far just when extraWord is empty; otherwise the loop has refused
    // them.
    if (words.size() < rules.minWords || words.size() > rules.maxWords) return rules.wordsExpected;
    return "";
}

}  // namespace

// The returned option keeps a reference to `given`, so that variable must outlive the option. The
// same holds for `value` in valueOption.
CommandOption flagOption(std::vector<std::string> names, bool& given, bool once) {
    return {std::move(names), false, once, [&given](const std::string&) {
                given = true;
                return std::string();
            }};
}

CommandOption valueOption(std::vector<std::string> names, std::string& value, bool once) {
    return {std::move(names), true, once, [&value](const std::string& typed) {
                value = typed;
                return std::string();
            }};
}

CommandLine readCommandLine(const Args& args, const CommandRules& rules) {
    CommandLine line;
    // Help comes before any word is read, so it is answered even beside misused words.
    if (wantsHelp(args)) {
        std::cout << rules.usage;
        line.exitStatus = 0;
        return line;
    }
    const std::string problem = readWords(args, rules, line.words);
    if (!problem.empty()) line.exitStatus = usageError(rules, problem);
    return line;
}

int usageError(const CommandRules& rules, const std::string& problem) {
    printProblem(rules.command, problem);
    std::cerr << "\n" << rules.usage;
    return 2;
}

}  // namespace pxc::cli
