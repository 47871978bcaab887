#pragma once
// The qrn program's flags. Parsing is separate from running so a bad flag can be told
// apart from a good one without starting anything.
#include <cstdio>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    bool mute = false;
    std::string language;    // "en", "ko" or "ja"; empty = the system's locale
    std::string savePath;    // empty = the per-user save
    std::string recordPath;  // the session is recorded there as a scenario; empty = not
    // --restore-backup [N]: list the backups (N = 0) or put backup N in the save's place,
    // instead of playing.
    bool restoreBackup = false;
    int backupNumber = 0;
    // --export-save FILE / --import-save FILE: the save as one portable file, instead of
    // playing.
    std::string exportPath;
    std::string importPath;
    // --server URL: online play with this service (the player still agrees first).
    std::string serverUrl;
    // --link CODE: this device joins the player who showed the transfer code.
    std::string linkCode;
    // --name NAME: the name the world boards show, kept with this device's online state.
    std::string playerName;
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

// Runs --restore-backup on the save `o` names: prints the list or the outcome to `out`
// (errors to `err`); the process exit code.
int RunBackupCommand(const CommandLine& o, std::FILE* out, std::FILE* err);

// Runs --export-save or --import-save the same way.
int RunPortableCommand(const CommandLine& o, std::FILE* out, std::FILE* err);
