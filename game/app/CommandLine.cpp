/*
 * Turns the command line into a set of options and carries out the ones that work on the saved
 * game's files. ParseCommandLine reads from left to right and returns at the first mistake with a
 * message in error; what was read before it stays in options, so error has to be looked at first.
 * RunBackupCommand and RunPortableCommand take the filled-in options, find the save, leave the
 * work to the engine's store functions and return an exit status.
 */
#include "game/app/CommandLine.h"

#include <cctype>
#include <ctime>

#include "engine/base/Log.h"
#include "engine/base/PlayerName.h"
#include "engine/net/HttpClient.h"
#include "engine/store/Backups.h"
#include "engine/store/Portable.h"
#include "engine/store/Store.h"
#include "game/state/MoneyText.h"

namespace {

bool IsLanguage(const std::string& code) {
    return code == "en" || code == "ko" || code == "ja";
}

std::string Lowercase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A value the player typed, fit to be shown in one short line: cut when long, with
// anything unprintable (a terminal escape, a newline) shown as '?'.
std::string Shown(const std::string& value) {
    // A value of 30 characters shows its first 24 and then three dots. Bytes are taken one by one,
    // so a letter outside ASCII may turn into several question marks.
    constexpr size_t kLongest = 24;
    std::string out;
    for (size_t i = 0; i < value.size() && i < kLongest; ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        out += std::isprint(c) ? static_cast<char>(c) : '?';
    }
    if (value.size() > kLongest) out += "...";
    return "\"" + out + "\"";
}

// At most three digits, so std::stoi on an accepted string cannot throw. A sign is refused, while
// "0" passes and is left to the caller.
bool IsNumber(const std::string& s) {
    if (s.empty() || s.size() > 3) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

// args must not hold the program name, since reading starts at its first entry. An option given
// twice keeps the later value, and --help does not stop the reading: a mistake after it is still
// reported.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    CommandLine& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::string value;
        bool hasValue = false;
        // Splits at the first '=' only, so --save=a=b sets the value "a=b". The value is copied
        // before flag is cut down to the bare name. hasValue tells an empty value, as in --save=,
        // from none at all.
        if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            hasValue = true;
        }
        // The next argument is taken whatever it looks like, even one starting with dashes; moving
        // i past it keeps the loop from reading it as an option.
        auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 < args.size()) {
                value = args[++i];
                return true;
            }
            result.error = flag + " needs a value (see --help)";
            return false;
        };
        auto noValue = [&]() -> bool {
            if (!hasValue) return true;
            result.error = flag + " takes no value (see --help)";
            return false;
        };

        if (flag == "--help" || flag == "-h") {
            if (!noValue()) return result;
            o.help = true;
        } else if (flag == "--version") {
            if (!noValue()) return result;
            o.version = true;
        } else if (flag == "--fullscreen") {
            if (!noValue()) return result;
            o.fullscreen = true;
        } else if (flag == "--mute") {
            if (!noValue()) return result;
            o.mute = true;
        } else if (flag == "--lang") {
            if (!takeValue()) return result;
            // Compared and stored in lower case, so KO and ko both work, but a longer code such as
            // ko-KR is refused.
            if (!IsLanguage(Lowercase(value))) {
                result.error = "--lang must be en, ko or ja, not " + Shown(value);
                return result;
            }
            o.language = Lowercase(value);
        } else if (flag == "--export-save" || flag == "--import-save") {
            if (!takeValue()) return result;
            if (value.empty()) {
                result.error = flag + " needs a file name";
                return result;
            }
            (flag == "--export-save" ? o.exportPath : o.importPath) = value;
            // Tested after the assignment, so the pair is caught in either order.
            // RunPortableCommand counts on this: it looks at exportPath alone to choose.
            if (!o.exportPath.empty() && !o.importPath.empty()) {
                result.error = "--export-save and --import-save cannot be used together";
                return result;
            }
        } else if (flag == "--server" || flag == "--link") {
            if (!takeValue()) return result;
            if (flag == "--server") {
                if (const std::string why = eng::HttpClient::CheckUrl(value); !why.empty()) {
                    result.error = "--server " + Shown(value) + ": " + why;
                    return result;
                }
                o.serverUrl = value;
            } else {
                // Only the length is checked, 1 to 16 characters, and the code is stored as typed.
                if (value.empty() || value.size() > 16) {
                    result.error = "--link takes the code another device shows (ABCD-EFGH)";
                    return result;
                }
                o.linkCode = value;
            }
        } else if (flag == "--name") {
            if (!takeValue()) return result;
            // The service's own rule, so a name it would refuse is told here, at once.
            o.playerName = eng::CleanPlayerName(value);
            if (o.playerName.empty()) {
                result.error = "--name takes 1 to " + std::to_string(eng::kPlayerNameLongest) +
                               " printable characters, not " + Shown(value);
                return result;
            }
        } else if (flag == "--save" || flag == "--record") {
            if (!takeValue()) return result;
            if (value.empty()) {
                result.error = flag + " needs a file name";
                return result;
            }
            (flag == "--save" ? o.savePath : o.recordPath) = value;
        } else if (flag == "--restore-backup") {
            // The number is optional: without one, the backups are listed.
            if (!hasValue && i + 1 < args.size() && IsNumber(args[i + 1])) {
                // Taken only when it is a number, so in --restore-backup --save PATH the second
                // flag is still read as an option and the backups of PATH are listed.
                value = args[++i];
                hasValue = true;
            }
            // IsNumber comes first so that std::stoi never sees text such as "" or "abc". Zero is
            // refused because 0 in backupNumber stands for listing.
            if (hasValue && (!IsNumber(value) || std::stoi(value) < 1)) {
                result.error =
                    "--restore-backup takes a backup number (1 is the newest), not " + Shown(value);
                return result;
            }
            o.restoreBackup = true;
            o.backupNumber = hasValue ? std::stoi(value) : 0;
        } else {
            result.error = "unknown option " + Shown(args[i]) + " (see --help)";
            return result;
        }
    }
    return result;
}

// The languages and the longest name are written out here, so they must be changed together with
// IsLanguage and eng::kPlayerNameLongest.
std::string UsageText() {
    return "Usage: qrn [options]\n"
           "A portrait idle clicker: tap the city to hack banks, hire robbers, grow the company.\n"
           "\n"
           "Options:\n"
           "  --help          show this text and quit\n"
           "  --version       show the version and quit\n"
           "  --lang LANG     language of the game: en, ko or ja (default: the system's)\n"
           "  --save PATH     keep the saved game in PATH instead of the per-user save\n"
           "  --fullscreen    start in full screen\n"
           "  --mute          start with all sound off (the saved sound settings are kept)\n"
           "  --server URL    play online with the service at URL (http:// or https://);\n"
           "                  the game asks before it sends anything\n"
           "  --link CODE     join the game another device plays, with the code it shows\n"
           "  --name NAME     the name the world boards show (1 to 20 printable characters);\n"
           "                  kept, and sent once online play is on\n"
           "  --record FILE   write the session to FILE as a scenario sim can replay\n"
           "  --restore-backup [N]\n"
           "                  list the save's backups, or put backup N in the save's place\n"
           "                  (the save itself is kept aside); the game must not be running\n"
           "  --export-save FILE\n"
           "                  write the save (settings, achievements, scores) to FILE as one\n"
           "                  portable file; the game must not be running\n"
           "  --import-save FILE\n"
           "                  check FILE and put it in the save's place (a copy of the save\n"
           "                  is kept beside it); the game must not be running\n"
           "\n"
           "Play: the mouse is a finger; Escape or Backspace is the back key.\n";
}

// Restores when backupNumber is above zero, otherwise lists. Having no backups is not a failure
// and returns 0; a missing data folder or a failed restore returns 1, with its message on err.
int RunBackupCommand(const CommandLine& o, std::FILE* out, std::FILE* err) {
    const std::string save = o.savePath.empty() ? eng::defaultSavePath() : o.savePath;
    if (save.empty()) {
        std::fprintf(err, "qrn: there is no per-user data folder; name the save with --save\n");
        return 1;
    }
    if (o.backupNumber > 0) {
        const eng::RestoreReport r = eng::restoreBackup(save, o.backupNumber);
        std::fprintf(r.ok ? out : err, "%s\n", r.message.c_str());
        return r.ok ? 0 : 1;
    }
    const auto backups = eng::listBackups(save);
    if (backups.empty()) {
        std::fprintf(out,
                     "There are no backups of %s yet (one is made each time the game starts).\n",
                     save.c_str());
        return 0;
    }
    std::fprintf(out, "Backups of %s (newest first):\n", save.c_str());
    for (const auto& b : backups) {
        std::tm tm{};
        localtime_r(&b.madeAt, &tm);
        char when[32];
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &tm);
        if (!b.usable) {
            std::fprintf(out, "  %d  %s  cannot be used: %s\n", b.number, when, b.problem.c_str());
            continue;
        }
        const auto gold = b.numbers.find("Gold");
        std::string shown =
            DisplayGold(gold == b.numbers.end() ? 0.0f : static_cast<float>(gold->second), true);
        // With "5  " the last character that is not a space is at index 0, so the cut starts at 1.
        // For spaces alone npos + 1 wraps to 0, which empties the text.
        shown.erase(shown.find_last_not_of(' ') + 1);  // the game pads small amounts
        std::fprintf(out, "  %d  %s  gold %s\n", b.number, when, shown.c_str());
    }
    // Repeats --save when it was used, so the printed command works on the same save.
    std::fprintf(out, "Restore one with: qrn%s%s --restore-backup N\n",
                 o.savePath.empty() ? "" : " --save ", o.savePath.c_str());
    return 0;
}

// Call it with exportPath or importPath set: an empty exportPath means an import from importPath.
// Returns 0 on success and 1 on a refusal or a missing data folder.
int RunPortableCommand(const CommandLine& o, std::FILE* out, std::FILE* err) {
    const std::string save = o.savePath.empty() ? eng::defaultSavePath() : o.savePath;
    if (save.empty()) {
        std::fprintf(err, "qrn: there is no per-user data folder; name the save with --save\n");
        return 1;
    }
    // A refusal is one line: the store's own log lines are shown only after a success.
    std::vector<std::string> logged;
    eng::setLogSink([&logged](const std::string& line) { logged.push_back(line); });
    const eng::PortableReport r = o.exportPath.empty() ? eng::importSave(save, o.importPath)
                                                       : eng::exportSave(save, o.exportPath);
    // The sink holds a reference to the local logged, so it has to go before the function returns;
    // logging after that would write to a dead vector.
    eng::setLogSink(nullptr);
    // These lines go to err even after a success, so that out carries just the result message.
    if (r.ok)
        for (const auto& line : logged) std::fprintf(err, "%s\n", line.c_str());
    std::fprintf(r.ok ? out : err, "%s\n", r.message.c_str());
    return r.ok ? 0 : 1;
}
