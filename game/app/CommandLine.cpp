#include "game/app/CommandLine.h"

namespace {

bool IsLanguage(const std::string& code) {
    return code == "en" || code == "ko" || code == "ja";
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    CommandLine& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::string value;
        bool hasValue = false;
        if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            hasValue = true;
        }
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
            if (!IsLanguage(value)) {
                result.error = "--lang must be en, ko or ja, not \"" + value + "\"";
                return result;
            }
            o.language = value;
        } else if (flag == "--save") {
            if (!takeValue()) return result;
            if (value.empty()) {
                result.error = "--save needs a file name";
                return result;
            }
            o.savePath = value;
        } else {
            result.error = "unknown option \"" + args[i] + "\" (see --help)";
            return result;
        }
    }
    return result;
}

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
           "\n"
           "Play: the mouse is a finger; Escape or Backspace is the back key.\n";
}
