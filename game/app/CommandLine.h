#pragma once
// The qrn program's flags. Parsing is separate from running so a bad flag can be told
// apart from a good one without starting anything.
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    bool mute = false;
    std::string language;  // "en", "ko" or "ja"; empty = the system's locale
    std::string savePath;  // empty = the per-user save
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // one line for the player; empty when the flags were good
    bool ok() const { return error.empty(); }
};

// args excludes the program name. Both "--lang ko" and "--lang=ko" are accepted; a later
// flag overrides an earlier one of the same kind.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

// The text --help prints.
std::string UsageText();
