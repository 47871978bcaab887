#include "Script.h"

#include <cstdlib>
#include <sstream>

namespace {

struct Shape {
    const char* verb;
    int minWords, maxWords;  // -1: no upper bound
    int numbers;             // how many leading words must be numbers
    const char* usage;
};

// Every step with its shape. The usage column is what --help prints.
constexpr Shape kShapes[] = {
    {"seed", 1, 1, 1, "seed N                 seed the random draws (before start)"},
    {"clock", 1, 2, 0,
     "clock YYYY-MM-DD HH:MM[:SS] | clock unix SECONDS   set the clock (local time)"},
    {"lang", 1, 1, 0, "lang CODE              device language, e.g. en, ko, ja, fr (before start)"},
    {"size", 2, 2, 2, "size W H               window size in pixels (before start)"},
    {"set", 3, -1, 0,
     "set KEY TYPE VALUE     pre-set a stored key; TYPE bool|int|float|double|string"},
    {"start", 0, 0, 0, "start                  launch the game (logo, then intro or game)"},
    {"restart", 0, 0, 0,
     "restart                close the window (saving as the game does) and start again on the "
     "same save"},
    {"quit", 0, 0, 0,
     "quit                   close the window: the game saves as it does on the way to the "
     "background"},
    {"wait", 1, 1, 1, "wait SECONDS           run frames for that long"},
    {"frames", 1, 1, 1, "frames N               run N frames"},
    {"tap", 2, 2, 2, "tap X Y                touch down and up at a point (design units)"},
    {"down", 2, 2, 2, "down X Y               touch down"},
    {"move", 2, 2, 2, "move X Y               move the touch"},
    {"up", 2, 2, 2, "up X Y                 lift the touch"},
    {"drag", 4, 5, 5, "drag X1 Y1 X2 Y2 [FRAMES]   drag from one point to another"},
    {"back", 0, 0, 0, "back                   press and release the back key"},
    {"background", 0, 0, 0, "background             send the game to the background"},
    {"foreground", 0, 0, 0, "foreground             bring it back"},
    {"jump", 1, 1, 1, "jump SECONDS           move the clock (negative turns it back)"},
    {"dump", 1, -1, 0, "dump store [KEY...] | dump nodes | dump labels | dump sounds"},
    {"screenshot", 1, 1, 0, "screenshot FILE.png    draw the screen into a PNG"},
    {"expect", 1, -1, 0,
     "expect store KEY VALUE [TOLERANCE] | expect absent KEY\n"
     "                       expect label TEXT | expect label-contains TEXT | expect "
     "no-label-contains TEXT\n"
     "                       expect node PICTURE | expect no-node PICTURE  (a visible node showing "
     "it)\n"
     "                       expect sound PATH | expect no-sound PATH | expect music PATH\n"
     "                       expect scene LogoScene|IntroScene|GameScene|EndingScene"},
};

constexpr const char* kExpectKinds[] = {
    "store", "absent",   "label", "label-contains", "no-label-contains", "node", "no-node",
    "sound", "no-sound", "music", "scene"};

bool IsNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::string CheckStep(const Step& step) {
    const Shape* shape = nullptr;
    for (const Shape& s : kShapes) {
        if (step.verb == s.verb) shape = &s;
    }
    if (!shape) return "unknown step \"" + step.verb + "\"";
    int n = static_cast<int>(step.words.size());
    if (n < shape->minWords || (shape->maxWords >= 0 && n > shape->maxWords)) {
        return "wrong number of words; usage: " + std::string(shape->usage);
    }
    for (int i = 0; i < shape->numbers && i < n; ++i) {
        if (!IsNumber(step.words[i])) return "\"" + step.words[i] + "\" is not a number";
    }
    if (step.verb == "expect") {
        bool known = false;
        for (const char* k : kExpectKinds) known = known || step.words[0] == k;
        if (!known) return "unknown expectation \"" + step.words[0] + "\"";
        if (step.words.size() < 2) return "expect " + step.words[0] + " needs a value";
        if (step.words[0] == "store" && step.words.size() < 3) {
            return "usage: expect store KEY VALUE";
        }
    }
    if (step.verb == "set") {
        const std::string& type = step.words[1];
        if (type != "bool" && type != "int" && type != "float" && type != "double" &&
            type != "string") {
            return "TYPE must be bool, int, float, double or string, not \"" + type + "\"";
        }
        if (type != "string" && type != "bool" && !IsNumber(step.words[2])) {
            return "\"" + step.words[2] + "\" is not a number";
        }
        if (type == "bool" && step.words[2] != "true" && step.words[2] != "false") {
            return "a bool is true or false";
        }
    }
    if (step.verb == "dump") {
        const std::string& what = step.words[0];
        if (what != "store" && what != "nodes" && what != "labels" && what != "sounds") {
            return "dump store, nodes, labels or sounds";
        }
    }
    if (step.verb == "clock" && step.words.size() == 2 && step.words[0] == "unix" &&
        !IsNumber(step.words[1])) {
        return "\"" + step.words[1] + "\" is not a number";
    }
    return "";
}

}  // namespace

ParsedScript ParseScript(const std::string& text) {
    ParsedScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // A "#" starts a comment unless it is part of a word (labels show "#" + gold).
        std::string line = raw;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t') &&
                (i + 1 == line.size() || line[i + 1] == ' ')) {
                line = line.substr(0, i);
                break;
            }
        }
        line = Trim(line);
        if (line.empty()) continue;
        Step step;
        step.line = lineNo;
        step.text = line;
        std::istringstream words(line);
        words >> step.verb;
        std::string w;
        while (words >> w) step.words.push_back(w);
        size_t space = line.find_first_of(" \t");
        step.rest = space == std::string::npos ? "" : Trim(line.substr(space));
        if (std::string err = CheckStep(step); !err.empty()) {
            script.errors.push_back("line " + std::to_string(lineNo) + ": " + err);
            continue;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

std::string StepHelp() {
    std::string out;
    for (const Shape& s : kShapes) out += "  " + std::string(s.usage) + "\n";
    return out;
}
