#pragma once
// A scenario: one step a line, words separated by spaces, "#" starts a comment. Parsing
// only checks the shape of each line; running it is Runner's.
#include <string>
#include <vector>

struct Step {
    int line = 0;                    // 1-based line in the script
    std::string text;                // the line as written, without comment
    std::string verb;                // first word ("tap", "expect", ...)
    std::vector<std::string> words;  // the words after the verb
    std::string rest;                // everything after the verb (texts with spaces)
};

struct ParsedScript {
    std::vector<Step> steps;
    std::vector<std::string> errors;  // "line N: ..." for each bad line
    bool ok() const { return errors.empty(); }
};

ParsedScript ParseScript(const std::string& text);

// A text given to a step: as written, or between double quotes to keep leading and trailing
// spaces ("\"", "\\" and "\n" inside stand for a quote, a backslash and a line break). False, with
// `error` set, for an unclosed quote or words after the closing one.
bool StepText(const std::string& written, std::string& text, std::string& error);

// The most fingers down at once.
constexpr int kFingers = 10;

// The steps the runner understands, for --help and the README.
std::string StepHelp();
