/*
 * Turns scenario text into a list of checked steps. ParseScript cuts off the comment, splits the
 * line into a verb and words, and gives the step to CheckStep, which holds it against the verb's
 * row in kShapes and then against further rules for some verbs. A line that fails becomes an error
 * with its line number, and parsing goes on with the next. StepText takes the quotes off a text,
 * both for this check and for the code that later runs the expectation.
 */
#include "Script.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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
     "same save\n"
     "                       (the clock goes on from where it was)"},
    {"quit", 0, 0, 0,
     "quit                   close the window: the game saves as it does on the way to the "
     "background"},
    {"wait", 1, 1, 1, "wait SECONDS           run frames for that long"},
    {"frames", 1, 1, 1, "frames N               run N frames"},
    {"tap", 2, 2, 2, "tap X Y                touch down and up at a point (design units)"},
    {"down", 2, 3, 3,
     "down X Y [FINGER]      touch down with a finger (0 the first; several may be down)"},
    {"move", 2, 3, 3, "move X Y [FINGER]      move that finger"},
    {"up", 2, 3, 3, "up X Y [FINGER]        lift that finger"},
    {"drag", 4, 5, 5, "drag X1 Y1 X2 Y2 [FRAMES]   drag from one point to another"},
    {"monkey", 1, 3, 3,
     "monkey SECONDS [RATE [SEED]]   a random player for that long, RATE actions a second\n"
     "                       (default 4), SEED its own (default the game's); the invariants\n"
     "                       are checked every simulated second"},
    {"bot", 2, 3, 0,
     "bot PROFILE HOURS [SEED]   a player bot for that much simulated wall time: play\n"
     "                       sessions and absences by the profile's day (default, casual,\n"
     "                       hardcore, idle), buying, missions, roulettes, retirements;\n"
     "                       the invariants are checked every simulated second"},
    {"check", 0, 0, 0,
     "check                  the invariants hold now (no NaN, gold not negative, levels\n"
     "                       not fallen, one of each timer, modal only with a popup, nodes)"},
    {"back", 0, 0, 0, "back                   press and release the back key"},
    {"frame", 1, 1, 1, "frame DT               one frame of DT seconds (the clock moves by DT)"},
    {"key", 2, 2, 0, "key down|up NAME       a key pressed or let go (back, menu, enter, ...)"},
    {"cancel", 0, 1, 1, "cancel [FINGER]        the touch is taken away (focus lost)"},
    {"resize", 2, 2, 2, "resize W H             the window becomes W x H pixels"},
    {"recorded", 0, 0, 0,
     "recorded               from here on touches, keys and cancels only reach the game's\n"
     "                       queue and only frame steps run frames (what qrn --record writes)"},
    {"background", 0, 0, 0, "background             send the game to the background"},
    {"foreground", 0, 0, 0, "foreground             bring it back"},
    {"jump", 1, 1, 1, "jump SECONDS           move the clock (negative turns it back)"},
    {"dump", 1, -1, 0, "dump store [KEY...] | dump nodes | dump labels | dump sounds"},
    {"screenshot", 1, 1, 0, "screenshot FILE.png    draw the screen into a PNG"},
    {"expect", 1, -1, 0,
     "expect store KEY VALUE [TOLERANCE] | expect absent KEY\n"
     "                       expect label TEXT | expect label \"TEXT \" (exactly, spaces kept)\n"
     "                       expect label-contains TEXT | expect no-label-contains TEXT\n"
     "                       (labels a player can see: shown, on screen, not scrolled away)\n"
     "                       expect node PICTURE | expect no-node PICTURE  (a visible node showing "
     "it)\n"
     "                       expect sound PATH | expect no-sound PATH | expect music PATH\n"
     "                       expect scene LogoScene|IntroScene|GameScene|EndingScene"},
};

// The kinds that the runner's Expect handles; a kind added there has to be added here too, or its
// line is refused.
constexpr const char* kExpectKinds[] = {
    "store", "absent",   "label", "label-contains", "no-label-contains", "node", "no-node",
    "sound", "no-sound", "music", "scene"};

// strtod must have read the whole word: for "12x" end stops at the x. An empty text is refused
// first, since there end would already be at the closing zero. inf and nan count as numbers here.
bool IsNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

// Frames a step may run: far past any scenario, well inside an int.
constexpr double kMostFrames = 6'000'000;
// 6,000,000 frames at 60 a second are 100,000 seconds.
constexpr double kMostSeconds = kMostFrames / 60;

// A real calendar date and time of day ("2026-01-05", "12:39" or "12:39:00").
bool IsLocalTime(const std::string& date, const std::string& time) {
    int y, mo, d, h, mi, sec = 0, dateEnd = 0, timeEnd = 0;
    if (std::sscanf(date.c_str(), "%d-%d-%d%n", &y, &mo, &d, &dateEnd) != 3 ||
        dateEnd != static_cast<int>(date.size()))
        return false;
    // %n stores how many characters were read so far and does not count in the result. "12:39"
    // gives n = 2 and timeEnd = 5; with ":10" after it timeEnd is written again as 8. For "12:39x"
    // it stays 5 against a size of 6, so trailing text is refused.
    const int n = std::sscanf(time.c_str(), "%d:%d%n:%d%n", &h, &mi, &timeEnd, &sec, &timeEnd);
    if (n < 2 || timeEnd != static_cast<int>(time.size())) return false;
    if (y < 1970 || y > 9999 || mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || sec < 0 || sec > 59)
        return false;
    // The day must exist in that month: UTC normalisation moves a 31 April to 1 May.
    std::tm tm{};
    tm.tm_year = y - 1900, tm.tm_mon = mo - 1, tm.tm_mday = d, tm.tm_hour = 12;
    // 2026-02-29 comes back as 1 March and is refused; 2028-02-29 comes back unchanged.
    std::time_t t = timegm(&tm);
    std::tm back{};
    return gmtime_r(&t, &back) && back.tm_mday == d && back.tm_mon == mo - 1;
}

std::string Trim(const std::string& s) {
    // The \r is in the set so that lines ending in CR LF read like the others.
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Where a comment starts in `line` (npos: none): a "#" that stands alone as a word, outside
// a quoted text (labels show "#" + gold).
size_t CommentStart(const std::string& line) {
    // In "tap 10 20 # buy" the answer is 10. "#250" is no comment, as its # has no space after it.
    // A quote without its partner keeps the rest of the line as text, # and all.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (quoted && line[i] == '\\') {
            ++i;
        } else if (line[i] == '"') {
            quoted = !quoted;
        } else if (!quoted && line[i] == '#' &&
                   (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t') &&
                   (i + 1 == line.size() || line[i + 1] == ' ')) {
            return i;
        }
    }
    return std::string::npos;
}

// Answers "" for a good step, otherwise the message to show. The checks run from general to
// special: once the verb and the word count are known to be right, the later ones may index the
// required words without looking.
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
    // Bounded by n as well, since the numbers column may count words that were left out: "down 10
    // 20" has two to check, not three.
    for (int i = 0; i < shape->numbers && i < n; ++i) {
        if (!IsNumber(step.words[i])) return "\"" + step.words[i] + "\" is not a number";
        // IsNumber lets inf and nan through, and 1e999 reads as infinity; none of them could be
        // turned into a count, a point or a time.
        if (!std::isfinite(std::strtod(step.words[i].c_str(), nullptr))) {
            return "\"" + step.words[i] + "\" is not a finite number";
        }
    }
    const auto count = [&](size_t i) { return std::strtod(step.words[i].c_str(), nullptr); };
    if (step.verb == "wait" && count(0) > kMostSeconds) {
        return "a wait is at most " + std::to_string(static_cast<int>(kMostSeconds)) +
               " seconds (jump moves the clock further)";
    }
    if (step.verb == "frame" && !(count(0) >= 0 && count(0) <= 1)) {
        return "a frame lasts from 0 to 1 second";
    }
    if (step.verb == "key" && step.words[0] != "down" && step.words[0] != "up") {
        return "usage: key down|up NAME";
    }
    if (step.verb == "resize" && (count(0) < 1 || count(1) < 1)) {
        return "a size is at least 1 x 1";
    }
    if (step.verb == "monkey") {
        if (count(0) < 0 || count(0) > kMostSeconds)
            return "a monkey plays from 0 to " + std::to_string(static_cast<int>(kMostSeconds)) +
                   " seconds";
        if (step.words.size() > 1 && !(count(1) > 0 && count(1) <= 60))
            return "a monkey's rate is more than 0 and at most 60 actions a second";
        if (step.words.size() > 2 && (count(2) < 0 || count(2) != std::floor(count(2))))
            return "a monkey's seed is a whole number";
    }
    // The index of the word that holds a number of frames; SIZE_MAX stands for a verb without one.
    // The test below then skips those verbs and a drag without its fifth word (4 < 4), while
    // "frames 2.5" is refused.
    const size_t framesWord = step.verb == "frames" ? 0 : step.verb == "drag" ? 4 : SIZE_MAX;
    if (framesWord < step.words.size()) {
        const double f = count(framesWord);
        if (f != std::floor(f) || f < 0 || f > kMostFrames) {
            return "a number of frames is a whole number from 0 to " +
                   std::to_string(static_cast<int>(kMostFrames));
        }
    }
    if (step.verb == "clock" && step.words.size() == 2 && step.words[0] != "unix" &&
        !IsLocalTime(step.words[0], step.words[1])) {
        return "no such date and time \"" + step.words[0] + " " + step.words[1] +
               "\"; usage: clock YYYY-MM-DD HH:MM[:SS]";
    }
    // The finger is the last, optional word: index 0 for cancel, 2 for the others. "down 10 20"
    // has two words, not fingerWord + 1 = 3, so nothing is checked; in "down 10 20 1" the 1 is.
    const size_t fingerWord = step.verb == "cancel" ? 0 : 2;
    if ((step.verb == "down" || step.verb == "move" || step.verb == "up" ||
         step.verb == "cancel") &&
        step.words.size() == fingerWord + 1) {
        const double f = count(fingerWord);
        if (f != std::floor(f) || f < 0 || f >= kFingers) {
            return "a finger is a whole number from 0 to " + std::to_string(kFingers - 1);
        }
    }
    if (step.verb == "expect") {
        bool known = false;
        for (const char* k : kExpectKinds) known = known || step.words[0] == k;
        if (!known) return "unknown expectation \"" + step.words[0] + "\"";
        if (step.words.size() < 2) return "expect " + step.words[0] + " needs a value";
        if (step.words[0] == "store" && step.words.size() < 3) {
            return "usage: expect store KEY VALUE";
        }
        // The three label kinds share this part of their name. The text is unquoted here only for
        // its errors, so a missing closing quote shows up at parsing and not in the middle of a
        // run. at is never npos, as two words were required above.
        if (step.words[0].find("label") != std::string::npos) {
            const size_t at = step.rest.find_first_of(" \t");
            std::string text, error;
            if (!StepText(Trim(step.rest.substr(at)), text, error)) return error;
        }
    }
    if (step.verb == "set") {
        const std::string& type = step.words[1];
        if (type != "bool" && type != "int" && type != "float" && type != "double" &&
            type != "string") {
            return "TYPE must be bool, int, float, double or string, not \"" + type + "\"";
        }
        // Only IsNumber is asked, not a finite value, so nan and inf can be pre-set too.
        if (type != "string" && type != "bool" && !IsNumber(step.words[2])) {
            return "\"" + step.words[2] + "\" is not a number";
        }
        if (type == "bool" && step.words[2] != "true" && step.words[2] != "false") {
            return "a bool is true or false";
        }
    }
    if (step.verb == "dump") {
        // The runner takes whatever is not store, nodes or labels as sounds, so it relies on this
        // check.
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

// Reads on after a bad line, so one pass reports the bad lines together. Good steps are kept
// beside the errors: an empty errors list, not a filled steps list, tells that the text is valid.
ParsedScript ParseScript(const std::string& text) {
    ParsedScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the numbers match the text as
        // written.
        ++lineNo;
        std::string line = Trim(raw.substr(0, CommentStart(raw)));
        if (line.empty()) continue;
        Step step;
        step.line = lineNo;
        step.text = line;
        std::istringstream words(line);
        words >> step.verb;
        std::string w;
        while (words >> w) step.words.push_back(w);
        size_t space = line.find_first_of(" \t");
        // The words lose the spacing between them, rest keeps it: for "expect label Big  Shop" it
        // is "label Big  Shop", from which the runner takes the text.
        step.rest = space == std::string::npos ? "" : Trim(line.substr(space));
        if (std::string err = CheckStep(step); !err.empty()) {
            script.errors.push_back("line " + std::to_string(lineNo) + ": " + err);
            continue;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

// Without an opening quote the text is taken as it stands, backslashes too. With one, the spaces
// inside are kept, \n means a line break, and a backslash before any other character gives that
// character. False comes with a message in error, and text may then be half filled.
bool StepText(const std::string& written, std::string& text, std::string& error) {
    if (written.empty() || written[0] != '"') {
        text = written;
        return true;
    }
    text.clear();
    for (size_t i = 1; i < written.size(); ++i) {
        const char c = written[i];
        // The written text "say \"hi\"" becomes say "hi". A backslash as the very last character
        // has nothing to escape: it goes to the last branch, and the loop ends without a closing
        // quote.
        if (c == '\\' && i + 1 < written.size()) {
            const char next = written[++i];
            text += next == 'n' ? '\n' : next;
        } else if (c == '"') {
            if (i + 1 != written.size()) {
                error = "nothing may follow the closing quote of a text";
                return false;
            }
            return true;
        } else {
            text += c;
        }
    }
    error = "a quoted text needs its closing quote";
    return false;
}

std::string StepHelp() {
    std::string out;
    // The rows come in table order; a usage of several lines brings its own indent.
    for (const Shape& s : kShapes) out += "  " + std::string(s.usage) + "\n";
    return out;
}
