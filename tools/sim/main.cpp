// sim: runs a scenario script on the headless game and prints a JSON report.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "Bot.h"
#include "Runner.h"
#include "Script.h"

namespace {

// Fills two %s in one format string, so the arguments must keep the order of the text: the profile
// names for the --bot line, then the step list at the very end. As this is a printf format, a
// literal percent sign added to the text has to be written %%.
void PrintHelp() {
    std::printf(
        "Usage: sim [--save PATH] [--allow-missing] [--frame-log FILE] SCRIPT|-\n"
        "       sim --bot PROFILE HOURS [--seed N] [--taps R] [--sessions LIST] [--report FILE]\n"
        "Runs the game headless, step by step as SCRIPT says, and prints a JSON report.\n"
        "With --bot, a player bot plays a new game from its first start for HOURS of simulated\n"
        "wall time (see the bot step below).\n"
        "Exit status: 0 all expectations held, 1 one failed (or a step could not run, or an\n"
        "asset was missing), 2 a bad flag or a bad script.\n"
        "\n"
        "Options:\n"
        "  --save PATH       keep the save in PATH (default: a temporary one, removed after)\n"
        "  --allow-missing   do not fail on missing pictures or sounds\n"
        "  --frame-log FILE  after every frame, append a line to FILE: the money counters\n"
        "                    the game holds, the stored levels' sum and retirements\n"
        "  --bot PROFILE HOURS  a player bot's run (profiles: %s)\n"
        "  --seed N          the game's and the bot's draws (default 1)\n"
        "  --taps R          the bot's street taps a second while it plays\n"
        "  --sessions LIST   the bot's day, e.g. 07:30+15,18:00+40 (start and minutes)\n"
        "  --report FILE     the bot's report as JSON in FILE too\n"
        "  --help            this text\n"
        "\n"
        "Script: one step a line; \"# \" starts a comment. Points are design units (750 wide,\n"
        "origin bottom-left). Steps:\n%s",
        BotProfileNames().c_str(), StepHelp().c_str());
}

}  // namespace

// Flags are read first, then the script text is taken from a file, from standard input or from the
// lines built for --bot, and all three go through ParseScript and one ScenarioRunner. Input
// refused before the run returns 2; a run that does not hold, or a temporary folder that cannot be
// made, returns 1. Messages go to stderr, since stdout carries the report.
int main(int argc, char** argv) {
    RunnerSettings settings;
    std::string scriptPath, frameLog, botProfile, botHours;
    unsigned long long seed = 1;
    // Arguments are handled left to right, and a flag with a value moves i past it. A repeated
    // flag overwrites the earlier value, and --help acts only when reached, so a bad flag before
    // it still ends with 2.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            PrintHelp();
            return 0;
        } else if (a == "--allow-missing") {
            settings.allowMissing = true;
        } else if (a == "--frame-log") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "sim: --frame-log needs a file name\n");
                return 2;
            }
            frameLog = argv[++i];
        } else if (a == "--bot") {
            // Two values must follow: for "sim --bot P" argc is 3 and i + 2 is 3, so it is
            // refused; with the hours added argc is 4 and it passes.
            if (i + 2 >= argc) {
                std::fprintf(stderr, "sim: --bot needs a profile and a number of hours\n");
                return 2;
            }
            botProfile = argv[++i];
            botHours = argv[++i];
            // Filled only to learn whether the name exists; the profile is looked up again once
            // all flags are read.
            BotProfile known;
            char* end = nullptr;
            const double hours = std::strtod(botHours.c_str(), &end);
            if (!BotProfileNamed(botProfile, known)) {
                std::fprintf(stderr, "sim: no bot profile \"%s\" (%s)\n", botProfile.c_str(),
                             BotProfileNames().c_str());
                return 2;
            }
            // Written as !(hours > 0) so that NaN is refused too. An empty text parses as 0 and
            // fails the same test; "5x" fails because end stops at the x. The upper limit is 24 *
            // 366 = 8784 hours.
            if (!end || *end || !(hours > 0) || hours > 24 * 366) {
                std::fprintf(stderr, "sim: --bot hours: a number above 0, at most a year\n");
                return 2;
            }
        } else if (a == "--seed" || a == "--taps" || a == "--sessions" || a == "--report") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "sim: %s needs a value\n", a.c_str());
                return 2;
            }
            const std::string value = argv[++i];
            char* end = nullptr;
            if (a == "--seed") {
                seed = std::strtoull(value.c_str(), &end, 10);
                // An empty value leaves end on the terminator, just as a fully read number does,
                // so it needs its own test.
                if (value.empty() || *end) {
                    std::fprintf(stderr, "sim: --seed: a whole number\n");
                    return 2;
                }
            } else if (a == "--taps") {
                settings.botTapsPerSecond = std::strtod(value.c_str(), &end);
                // Zero is allowed here, so an empty value, which parses as 0, has to be refused
                // separately. The negated comparison catches NaN.
                if (value.empty() || *end || !(settings.botTapsPerSecond >= 0) ||
                    settings.botTapsPerSecond > 15) {
                    std::fprintf(stderr, "sim: --taps: taps a second, 0 to 15\n");
                    return 2;
                }
            } else if (a == "--sessions") {
                if (!ParseBotSessions(value, settings.botSessions)) {
                    std::fprintf(stderr,
                                 "sim: --sessions: HH:MM+MINUTES[,...], not overlapping (got "
                                 "\"%s\")\n",
                                 value.c_str());
                    return 2;
                }
            } else {
                settings.botReportPath = value;
            }
        } else if (a == "--save") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "sim: --save needs a file name\n");
                return 2;
            }
            settings.savePath = argv[++i];
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            std::fprintf(stderr, "sim: unknown option \"%s\" (see --help)\n", a.c_str());
            return 2;
        } else if (scriptPath.empty()) {
            // A lone "-" also lands here, because the option test above asks for more than one
            // character; it later selects standard input.
            scriptPath = a;
        } else {
            std::fprintf(stderr, "sim: one script at a time (got \"%s\" too)\n", a.c_str());
            return 2;
        }
    }
    // Checked after the loop because --bot and a script may come in either order.
    if (!botProfile.empty() && !scriptPath.empty()) {
        std::fprintf(stderr, "sim: --bot plays without a script\n");
        return 2;
    }
    if (scriptPath.empty() && botProfile.empty()) {
        std::fprintf(stderr, "sim: which script? (see --help)\n");
        return 2;
    }

    std::stringstream text;
    if (!botProfile.empty()) {
        // A new game on a Monday, from the first session of the bot's day.
        BotProfile profile;
        // The result can be ignored: the name was already checked when --bot was read.
        BotProfileNamed(botProfile, profile);
        const std::vector<BotSession>& day =
            settings.botSessions.empty() ? profile.day : settings.botSessions;
        char clock[64];
        // Minutes since midnight become a clock time: 450 gives 450 / 60 = 7 and 450 % 60 = 30, so
        // "07:30".
        std::snprintf(clock, sizeof clock, "clock 2026-01-05 %02d:%02d", day[0].startMinute / 60,
                      day[0].startMinute % 60);
        // With --bot P 24 --seed 7 the script reads "seed 7", the clock line, "start" and "bot P
        // 24 7": one seed serves both the game's draws and the bot's. The hours go in as typed,
        // not as the parsed number.
        text << "seed " << seed << "\n"
             << clock << "\nstart\nbot " << botProfile << " " << botHours << " " << seed << "\n";
    } else if (scriptPath == "-") {
        text << std::cin.rdbuf();
    } else {
        std::ifstream in(scriptPath);
        if (!in) {
            std::fprintf(stderr, "sim: cannot read %s\n", scriptPath.c_str());
            return 2;
        }
        text << in.rdbuf();
    }
    ParsedScript script = ParseScript(text.str());
    if (!script.ok()) {
        for (const auto& e : script.errors)
            std::fprintf(stderr, "%s: %s\n", scriptPath.c_str(), e.c_str());
        return 2;
    }

    // Opened only after the script has parsed, so a bad script does not create the file. O_APPEND
    // keeps the lines of earlier runs.
    if (!frameLog.empty()) {
        settings.frameLogFd =
            ::open(frameLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (settings.frameLogFd < 0) {
            std::fprintf(stderr, "sim: cannot write %s\n", frameLog.c_str());
            return 2;
        }
    }
    // Every start of one scenario shares a save, so "restart" finds what the game left.
    std::filesystem::path tempDir;
    if (settings.savePath.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "qrn-sim-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, so the folder's name can be read from it
        // only after the call.
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "sim: cannot make a temporary folder\n");
            return 1;
        }
        tempDir = pattern;
        settings.savePath = (tempDir / "save.sqlite").string();
    }
    bool ok;
    {
        // The inner block destroys the runner before the temporary folder is removed, so its
        // destructor still finds the save in place.
        ScenarioRunner runner(settings);
        ok = runner.Run(script.steps, std::cout);
    }
    // tempDir stays empty when --save was given, which is what keeps the user's own save from
    // being deleted.
    if (!tempDir.empty()) {
        std::error_code ignored;
        // The error_code overload reports failure without throwing, so a folder that cannot be
        // removed does not change the exit status.
        std::filesystem::remove_all(tempDir, ignored);
    }
    return ok ? 0 : 1;
}
