/*
 * Plays parsed steps against a game on the headless harness and writes what happened as one JSON
 * object. Run hands each step to RunStep, which turns its words into harness, store or input calls
 * and answers an Outcome: an error text, empty when the step went well, and JSON fields for the
 * report. The harness is made from options_ by the first step that needs it, so steps that fill
 * options_ are refused afterwards. The application is made by start, and both are replaced by
 * Restart, which the bot and monkey steps also get as a callback.
 */
#include "Runner.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "Bot.h"
#include "Json.h"
#include "Monkey.h"
#include "engine/app/Context.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/director/Director.h"
#include "engine/input/Input.h"
#include "engine/node/Label.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "game/app/GameScene.h"
#include "game/app/LogoScene.h"
#include "game/app/StoryScene.h"
#include "game/state/KeyCatalogue.h"
#include "game/state/Money.h"
#include "game/state/StoredKeys.h"

namespace {

// Reads the number at the start of a text and ignores what follows ("12x" gives 12). No number at
// all gives 0, so a bad word has to be refused by the parser or, as the bot step does, by refusing
// 0.
double Number(const std::string& s) {
    return std::strtod(s.c_str(), nullptr);
}

// `text` without its first `n` words (texts given to steps may hold spaces).
std::string AfterWords(const std::string& text, int n) {
    // With "store name  Big Shop" and n = 2, i goes 0, 5, 6, 10 and ends on 12, giving "Big Shop".
    // Spaces inside the rest are kept; nothing after the n words gives "".
    size_t i = 0;
    for (int w = 0; w < n; ++w) {
        i = text.find_first_not_of(" \t", i);
        if (i == std::string::npos) return "";
        i = text.find_first_of(" \t", i);
        if (i == std::string::npos) return "";
    }
    i = text.find_first_not_of(" \t", i);
    return i == std::string::npos ? "" : text.substr(i);
}

std::string JsonList(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + JsonString(items[i]);
    return out + "]";
}

// "2026-01-05 12:39[:10]" -> fields; false if it is not such a time.
bool ParseLocal(const std::string& date, const std::string& time, int f[6]) {
    // Set first because sscanf leaves f[5] alone when the seconds are missing: "12:39" fills two
    // fields and means 12:39:00.
    f[5] = 0;
    if (std::sscanf(date.c_str(), "%d-%d-%d", &f[0], &f[1], &f[2]) != 3) return false;
    int n = std::sscanf(time.c_str(), "%d:%d:%d", &f[3], &f[4], &f[5]);
    return n >= 2;
}

std::optional<eng::KeyCode> KeyNamed(const std::string& name) {
    // Tries the key codes from 0 up to Right, so it relies on Right being the last code and on the
    // codes having no gaps. A code added after Right is not found until this bound moves.
    for (int k = 0; k <= static_cast<int>(eng::KeyCode::Right); ++k) {
        if (name == eng::keyName(static_cast<eng::KeyCode>(k))) return static_cast<eng::KeyCode>(k);
    }
    return std::nullopt;
}

}  // namespace

ScenarioRunner::ScenarioRunner(RunnerSettings settings) : settings_(std::move(settings)) {
    options_.savePath = settings_.savePath;
}

ScenarioRunner::~ScenarioRunner() {
    // The harness drives the application: it goes first.
    harness_.reset();
    app_.reset();
}

// Makes the harness on the first call and again after Restart has dropped the old one. It is kept
// even when the save did not open, so RunStep and Restart ask ok() before going on.
eng::Harness& ScenarioRunner::harness() {
    if (harness_) return *harness_;
    harness_ = std::make_unique<eng::Harness>(options_);
    // The observer is set on one harness, so it is set where each new one is made; that way the
    // frame log goes on after a restart.
    if (settings_.frameLogFd >= 0 && harness_->ok()) {
        harness_->runner().setFrameObserver([this] { LogFrame(); });
    }
    return *harness_;
}

void ScenarioRunner::LogFrame() const {
    const eng::Store& store = harness_->store();
    long levels = 0;
    for (const std::string& k : LevelKeys()) levels += store.getInt(k);
    char buf[160];
    // The longest line takes 84 characters (16 for each %.9g, 20 for a 64-bit long, 11 for an int,
    // 5 separators), so buf has room and n is the number of bytes in it.
    const int n =
        std::snprintf(buf, sizeof buf, "%.9g %.9g %.9g %ld %d\n", static_cast<double>(pGold),
                      static_cast<double>(pTotalGold), static_cast<double>(pAllTotalGold), levels,
                      store.getInt(key::RetireCount.name));
    // One write a line: a line is whole in the pipe, or not there at all.
    if (n > 0 && ::write(settings_.frameLogFd, buf, static_cast<size_t>(n)) < 0) {
        std::perror("sim: the frame log");
    }
}

std::string ScenarioRunner::StoreValue(const std::string& key) const {
    return StoredText(harness_->store(), key);
}

// Looks at the direct children of the scene, and the first one of a known class gives the name.
// Without a harness or a scene the answer is "none", with no known child "other".
std::string ScenarioRunner::RunningSceneName() const {
    eng::Scene* scene = harness_ ? harness_->scene() : nullptr;
    if (!scene) return "none";
    for (const auto& child : scene->children()) {
        eng::Node* n = child.get();
        if (dynamic_cast<GameScene*>(n)) return "GameScene";
        if (dynamic_cast<IntroScene*>(n)) return "IntroScene";
        if (dynamic_cast<EndingScene*>(n)) return "EndingScene";
        if (dynamic_cast<LogoScene*>(n)) return "LogoScene";
    }
    return "other";
}

// The report is built as text while the steps run: an entry for each step that was run, and a
// second list of those that failed. A failed expect lets the next steps run, so one scenario can
// show several failed expectations; any other failure ends the loop, and the report is still
// written.
bool ScenarioRunner::Run(const std::vector<Step>& steps, std::ostream& out) {
    bool ok = true;
    std::string entries, failures;
    for (const Step& step : steps) {
        Outcome o = RunStep(step);
        // The object stays open here: the payload brings its own leading comma, a failure may add
        // one more field, and the brace is closed where the entry is appended.
        std::string entry = "{\"line\":" + std::to_string(step.line) +
                            ",\"step\":" + JsonString(step.text) + o.payload;
        if (!o.error.empty()) {
            ok = false;
            entry += ",\"failed\":" + JsonString(o.error);
            failures += std::string(failures.empty() ? "" : ",") +
                        "{\"line\":" + std::to_string(step.line) +
                        ",\"step\":" + JsonString(step.text) +
                        ",\"message\":" + JsonString(o.error) + "}";
            std::fprintf(stderr, "line %d: %s: %s\n", step.line, step.text.c_str(),
                         o.error.c_str());
        }
        entries += std::string(entries.empty() ? "" : ",\n  ") + entry + "}";
        // A step that could not run leaves nothing sensible to check after it.
        if (!o.error.empty() && step.verb != "expect") break;
    }
    // However a scenario ends, the player is never left with taps and tabs dead.
    if (const std::string trap = harness_ ? ModalTrap(*harness_) : ""; !trap.empty()) {
        ok = false;
        failures += std::string(failures.empty() ? "" : ",") +
                    "{\"line\":0,\"step\":\"(the end)\",\"message\":" + JsonString(trap) + "}";
        std::fprintf(stderr, "at the end: %s\n", trap.c_str());
    }
    std::vector<std::string> missing =
        harness_ ? harness_->missingAssets() : std::vector<std::string>{};
    if (!missing.empty() && !settings_.allowMissing) {
        ok = false;
        for (const auto& m : missing) std::fprintf(stderr, "missing asset: %s\n", m.c_str());
    }
    out << "{\"steps\":[\n  " << entries << "\n],\n\"failures\":[" << failures
        << "],\n\"missingAssets\":" << JsonList(missing) << ",\n\"ok\":" << (ok ? "true" : "false")
        << "}\n";
    return ok;
}

// The branches form three groups, and their order matters. The setup steps return before harness()
// is called, since making the harness would use up the options they write. The next group needs a
// harness but no running game, so clock, set, jump, dump, expect and check also work before start.
// The rest are refused until app_ exists. The parser has checked the word counts, which is why
// required words are indexed here without a test.
ScenarioRunner::Outcome ScenarioRunner::RunStep(const Step& step) {
    const std::string& v = step.verb;
    const auto& w = step.words;
    auto needStarted = [&]() -> std::string {
        return started() ? "" : "\"" + v + "\" comes after \"start\"";
    };
    auto needNotMade = [&]() -> std::string {
        return harness_ ? "\"" + v + "\" must come before set, clock and start" : "";
    };

    if (v == "seed") {
        if (auto e = needNotMade(); !e.empty()) return {e, ""};
        options_.seed = std::strtoull(w[0].c_str(), nullptr, 10);
        return {};
    }
    if (v == "lang") {
        if (auto e = needNotMade(); !e.empty()) return {e, ""};
        options_.language = w[0];
        return {};
    }
    if (v == "size") {
        if (auto e = needNotMade(); !e.empty()) return {e, ""};
        if (Number(w[0]) < 1 || Number(w[1]) < 1) return {"a size is at least 1 x 1", ""};
        options_.frameSize = {static_cast<float>(Number(w[0])), static_cast<float>(Number(w[1]))};
        return {};
    }

    // From here on a harness exists, so seed, lang and size are refused after any step that gets
    // this far, even a jump or a dump.
    eng::Harness& h = harness();
    if (!h.ok()) return {"the save could not be opened: " + h.openReport().message, ""};

    if (v == "clock") {
        if (w.size() == 2 && w[0] == "unix") {
            h.setClock(Number(w[1]));
            return {};
        }
        int f[6];
        if (w.size() != 2 || !ParseLocal(w[0], w[1], f)) {
            return {"usage: clock YYYY-MM-DD HH:MM[:SS] or clock unix SECONDS", ""};
        }
        if (!h.setLocalTime(f[0], f[1], f[2], f[3], f[4], f[5])) return {"no such local time", ""};
        return {};
    }
    if (v == "set") {
        const std::string& key = w[0];
        const std::string& type = w[1];
        // The text after KEY and TYPE, inner spaces and all: "set title string Big Shop" stores
        // "Big Shop", where w[2] would give only "Big".
        std::string value = AfterWords(step.rest, 2);
        eng::Store& s = h.store();
        if (type == "bool")
            s.setBool(key, value == "true");
        else if (type == "int")
            s.setInt(key, static_cast<int>(Number(value)));
        else if (type == "float")
            s.setFloat(key, static_cast<float>(Number(value)));
        else if (type == "double")
            s.setDouble(key, Number(value));
        else
            s.setString(key, value);
        s.flush();
        return {};
    }
    if (v == "start") {
        // started() asks only whether app_ exists. It stays set after quit, so the way back into
        // the game is restart, not a second start.
        if (started()) return {"the game is already running (use restart)", ""};
        app_ = std::make_unique<QrnApplication>();
        if (!h.start(*app_)) return {"the game did not launch", ""};
        return {};
    }
    if (v == "restart") {
        if (auto e = needStarted(); !e.empty()) return {e, ""};
        return {Restart(), ""};
    }
    if (v == "jump") {
        h.jumpClock(Number(w[0]));
        return {};
    }
    if (v == "dump") {
        const std::string& what = w[0];
        if (what == "store") {
            // Without keys in the step the catalogue gives them, and only stored ones are listed;
            // a key asked for by name is listed even when absent, as null.
            std::vector<std::string> keys(w.begin() + 1, w.end());
            if (keys.empty()) {
                for (const CatalogueKey& k : CatalogueKeys()) {
                    if (h.store().has(k.name)) keys.push_back(k.name);
                }
            }
            std::string fields;
            for (const auto& k : keys) {
                fields += std::string(fields.empty() ? "" : ",") + JsonString(k) + ":" +
                          (h.store().has(k) ? JsonString(StoreValue(k)) : "null");
            }
            return {"", ",\"store\":{" + fields + "}"};
        }
        if (what == "nodes") {
            std::vector<std::string> lines;
            std::istringstream in(h.dump());
            for (std::string line; std::getline(in, line);) lines.push_back(line);
            return {"", ",\"nodes\":" + JsonList(lines)};
        }
        if (what == "labels") {
            std::vector<std::string> unseen;
            for (eng::Label* l : h.labels())
                if (!h.canSee(*l)) unseen.push_back(l->string());
            return {"", ",\"labels\":" + JsonList(h.seenLabelTexts()) +
                            ",\"unseenLabels\":" + JsonList(unseen)};
        }
        // The latest sounds; a long run's older ones are counted, not listed.
        return {"", ",\"sounds\":" + JsonList(h.sounds()) +
                        ",\"soundsNotListed\":" + std::to_string(h.audio().droppedEvents()) +
                        ",\"music\":" + JsonString(h.music())};
    }
    if (v == "expect") return Expect(step);
    if (v == "recorded") {
        // Never set back, so it holds for the rest of the scenario, through restarts too.
        recorded_ = true;
        return {};
    }
    if (v == "check") {
        // checks_ lives as long as the runner, so what it remembers is carried from one check step
        // to the next, past a restart. A broken invariant becomes this step's error and, the verb
        // not being expect, ends the scenario.
        std::vector<std::string> broken = checks_.Check(h);
        std::string all;
        for (const auto& b : broken) all += (all.empty() ? "" : "; ") + b;
        return {all, ""};
    }

    // Everything below drives a running game.
    if (auto e = needStarted(); !e.empty()) return {e, ""};
    if (v == "monkey") {
        MonkeyOptions mo;
        mo.seconds = Number(w[0]);
        if (w.size() > 1) mo.rate = Number(w[1]);
        mo.seed = w.size() > 2 ? std::strtoull(w[2].c_str(), nullptr, 10) : options_.seed;
        // The harness is passed as a function, not a reference: Restart destroys the harness in
        // the middle of Play, and a reference taken before would dangle.
        Monkey monkey(
            mo, [this]() -> eng::Harness& { return *harness_; }, [this] { return Restart(); });
        std::string failure = monkey.Play();
        return {failure, monkey.Report()};
    }
    if (v == "bot") {
        BotOptions bo;
        if (!BotProfileNamed(w[0], bo.profile))
            return {"no bot profile \"" + w[0] + "\" (" + BotProfileNames() + ")", ""};
        // The settings replace parts of the profile, so this comes after BotProfileNamed has
        // filled it in. No sessions and a negative tap rate leave the profile's own values; a rate
        // of 0 is a real setting.
        if (!settings_.botSessions.empty()) bo.profile.day = settings_.botSessions;
        if (settings_.botTapsPerSecond >= 0) bo.profile.tapsPerSecond = settings_.botTapsPerSecond;
        bo.hours = Number(w[1]);
        // Written with a "not" so that a NaN is refused too. The parser checks no number for bot,
        // and a word such as "ten" reads as 0 and is stopped here.
        if (!(bo.hours > 0)) return {"a bot plays for some hours", ""};
        bo.seed = w.size() > 2 ? std::strtoull(w[2].c_str(), nullptr, 10) : options_.seed;
        Bot bot(
            bo, [this]() -> eng::Harness& { return *harness_; }, [this] { return Restart(); });
        std::string failure = bot.Play();
        std::string report = bot.Report();
        if (!settings_.botReportPath.empty()) {
            std::ofstream out(settings_.botReportPath);
            // The report starts with a comma, ready to be appended to a step's entry; substr(1)
            // drops it so the file holds an object of its own.
            out << "{" << report.substr(1) << "}\n";
            if (!out) return {"cannot write " + settings_.botReportPath, report};
        }
        return {failure, report};
    }
    if (v == "wait") {
        if (Number(w[0]) < 0) return {"time only runs forwards here (use jump)", ""};
        h.seconds(Number(w[0]));
    } else if (v == "frames") {
        if (Number(w[0]) < 0) return {"a number of frames is not negative", ""};
        h.frames(static_cast<int>(Number(w[0])));
    } else if (v == "tap") {
        h.tap(static_cast<float>(Number(w[0])), static_cast<float>(Number(w[1])));
    } else if (v == "down" || v == "move" || v == "up") {
        const float x = static_cast<float>(Number(w[0])), y = static_cast<float>(Number(w[1]));
        const int finger = w.size() > 2 ? static_cast<int>(Number(w[2])) : 0;
        eng::InputDispatcher& input = h.director().input();
        // A recorded touch waits for its frame step; a scripted one runs its frame.
        if (v == "down") recorded_ ? input.touchBegan(finger, {x, y}) : h.touchDown(x, y, finger);
        if (v == "move") recorded_ ? input.touchMoved(finger, {x, y}) : h.touchMove(x, y, finger);
        if (v == "up") recorded_ ? input.touchEnded(finger, {x, y}) : h.touchUp(x, y, finger);
    } else if (v == "cancel") {
        h.director().input().touchCancelled(w.empty() ? 0 : static_cast<int>(Number(w[0])));
        // The dispatcher was called directly, so a scripted cancel needs this frame for the game
        // to take it from the queue; in a recording the next frame step does that. The key step
        // works the same way.
        if (!recorded_) h.frames(1);
    } else if (v == "key") {
        const std::optional<eng::KeyCode> k = KeyNamed(w[1]);
        if (!k) return {"no key is called \"" + w[1] + "\"", ""};
        eng::InputDispatcher& input = h.director().input();
        w[0] == "down" ? input.keyPressed(*k) : input.keyReleased(*k);
        if (!recorded_) h.frames(1);
    } else if (v == "frame") {
        h.frame(Number(w[0]));
    } else if (v == "resize") {
        h.director().setFrameSize(
            {static_cast<float>(Number(w[0])), static_cast<float>(Number(w[1]))});
    } else if (v == "drag") {
        // Ten frames unless the step gives a number. The parser allows 0 there, which is raised to
        // 1 below.
        int frames = w.size() > 4 ? static_cast<int>(Number(w[4])) : 10;
        h.drag({static_cast<float>(Number(w[0])), static_cast<float>(Number(w[1]))},
               {static_cast<float>(Number(w[2])), static_cast<float>(Number(w[3]))},
               frames < 1 ? 1 : frames);
    } else if (v == "back") {
        h.back();
    } else if (v == "background") {
        h.background();
    } else if (v == "foreground") {
        h.foreground();
    } else if (v == "quit") {
        h.quit();
    } else if (v == "screenshot") {
        // Where the scenario says, folders and all (a relative path is from where sim runs).
        const std::filesystem::path parent = std::filesystem::path(w[0]).parent_path();
        // With an error code nothing is thrown. A folder that could not be made is not reported
        // here; the screenshot then fails to write, and the step says so.
        std::error_code ec;
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        if (!h.screenshot(w[0])) return {"could not write " + w[0], ""};
        return {"", ",\"screenshot\":" + JsonString(w[0])};
    } else {
        // Reached only by a verb that the parser's table knows and no branch above handles, so a
        // new step needs both.
        return {"unknown step", ""};
    }
    return {};
}

// The order matters here. The clock is copied into options_ while the old harness still lives,
// since the next one is made from options_. The harness goes before the application it drives, as
// in the destructor. If the save does not open again, app_ stays empty and started() answers
// false.
std::string ScenarioRunner::Restart() {
    // The wall clock goes on where it was: closing the game does not turn it back.
    options_.startClock = harness_->now();
    // A game that ended itself (the exit prompt's yes) has saved as it does on the way out.
    if (!harness_->director().isEnded()) harness_->quit();
    harness_.reset();
    app_.reset();
    eng::Harness& again = harness();
    if (!again.ok()) return "the save could not be opened again: " + again.openReport().message;
    app_ = std::make_unique<QrnApplication>();
    if (!again.start(*app_)) return "the game did not launch";
    return "";
}

ScenarioRunner::Outcome ScenarioRunner::Expect(const Step& step) {
    eng::Harness& h = harness();
    const std::string& kind = step.words[0];
    // The value: everything after the kind (texts may hold spaces).
    std::string value = AfterWords(step.rest, 1);

    if (kind == "store") {
        const std::string& key = step.words[1];
        if (!h.store().has(key)) return {key + " is not stored", ""};
        const std::string& want = step.words[2];
        // "expect store KEY 100 5" accepts 95 to 105, ends included; without the last word the
        // value has to be equal.
        double tolerance = step.words.size() > 3 ? Number(step.words[3]) : 0;
        std::string got = StoreValue(key);
        const std::optional<StoredType> type = TypeOfKey(key);
        bool same;
        if (type == StoredType::Bool) {
            same = got == want;
        } else if (type == StoredType::Float) {
            // Both sides are floats: 0.1 read as a double is not the value a float key holds for
            // 0.1, but narrowed first the two are equal.
            float g = h.store().getFloat(key), e = static_cast<float>(Number(want));
            // The plain comparison is needed for infinities, whose difference is NaN and within no
            // tolerance. NaN equals nothing, itself included, so an expected nan is recognised by
            // its written form.
            same = g == e || std::fabs(static_cast<double>(g) - e) <= tolerance ||
                   (std::isnan(g) && want == "nan");
        } else if (type) {
            const double g = h.store().getDouble(key), e = Number(want);
            same = g == e || std::fabs(g - e) <= tolerance || (std::isnan(g) && want == "nan");
        } else {
            same = got == AfterWords(step.rest, 2);  // a text: the rest of the line
        }
        if (!same) {
            return {key + " is " + got + ", expected " + (type ? want : AfterWords(step.rest, 2)),
                    ""};
        }
        return {};
    }
    if (kind == "absent") {
        if (h.store().has(step.words[1])) {
            return {step.words[1] + " is stored (" + StoreValue(step.words[1]) + ")", ""};
        }
        return {};
    }
    if (kind == "label" || kind == "label-contains" || kind == "no-label-contains") {
        // Only what a player could read counts: a label hidden, transparent, off screen or
        // scrolled out of its list does not.
        std::string text, error;
        // Takes off the quotes, if there are any, so a text can be expected with a space at its
        // end.
        if (!StepText(value, text, error)) return {error, ""};
        const std::vector<std::string> seen = h.seenLabelTexts();
        bool found = false;
        for (const auto& shown : seen) {
            found =
                found || (kind == "label" ? shown == text : shown.find(text) != std::string::npos);
        }
        if (kind == "no-label-contains") {
            return {found ? "a label a player sees contains \"" + text + "\"" : "", ""};
        }
        if (!found)
            return {"no label a player sees " + std::string(kind == "label" ? "is" : "contains") +
                        " \"" + text + "\"; seen: " + JsonList(seen),
                    ""};
        return {};
    }
    if (kind == "node" || kind == "no-node") {
        // Several nodes may show the same picture; one that is visible in the tree and not fully
        // transparent is enough. No node at all counts as not shown, so no-node also holds for a
        // picture that was never used.
        bool shown = false;
        for (eng::Node* n : h.spritesShowing(value)) {
            shown = shown || (n->isVisibleInTree() && n->opacity() > 0);
        }
        if (kind == "node" && !shown) return {"no visible node shows " + value, ""};
        if (kind == "no-node" && shown) return {"a visible node shows " + value, ""};
        return {};
    }
    if (kind == "sound" || kind == "no-sound") {
        // Asks for the number of plays because h.sounds() lists only the latest: a sound from
        // early in a long run still counts.
        const bool played = h.audio().timesPlayed(value) > 0;
        if (kind == "sound" && !played)
            return {value + " was not played; played: " + JsonList(h.sounds()), ""};
        if (kind == "no-sound" && played) return {value + " was played", ""};
        return {};
    }
    if (kind == "music") {
        if (h.music() != value) return {"the music is \"" + h.music() + "\", not " + value, ""};
        return {};
    }
    if (kind == "scene") {
        std::string name = RunningSceneName();
        if (name != value) return {"the running scene is " + name + ", not " + value, ""};
        return {};
    }
    return {"unknown expectation", ""};
}
