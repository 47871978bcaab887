/*
 * Plays the game with random input drawn from one seed and stops at the first broken invariant.
 * Play alternates a random wait with one action from Act, and whatever takes game time goes
 * through Frames, which counts frames, restarts a game that has ended and runs the invariant check
 * once a second. A false from Frames passes up through Touch and Act to Play, which returns the
 * text left in failure_. The draws share one generator, so adding, removing or reordering a draw
 * changes the rest of the run for a given seed.
 */
#include "Monkey.h"

#include <cmath>
#include <cstdio>

#include "Json.h"
#include "engine/director/Director.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"

namespace {

constexpr int kFps = 60;
constexpr size_t kLatestSteps = 12;

std::string Point(float x, float y) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.0f %.0f", x, y);
    return buf;
}

}  // namespace

Monkey::Monkey(MonkeyOptions options, std::function<eng::Harness&()> harness,
               std::function<std::string()> restart)
    : options_(options),
      harness_(std::move(harness)),
      restart_(std::move(restart)),
      check_(options.nodeLimit),
      draws_(options.seed) {}

uint64_t Monkey::Next() {
    return draws_.Next();
}

double Monkey::Uniform(double lo, double hi) {
    return draws_.Uniform(lo, hi);
}

// Gives 0 to n - 1. `n` must be positive, since zero would divide by zero.
int Monkey::Pick(int n) {
    return static_cast<int>(Next() % static_cast<uint64_t>(n));
}

bool Monkey::Chance(double p) {
    return Uniform(0, 1) < p;
}

// Counts an action and remembers its step. Act and Touch write to counts_ or latest_ directly
// where only one of the two is wanted, so that a drag counts once however many moves it makes.
void Monkey::Note(const std::string& kind, const std::string& step) {
    ++counts_[kind];
    latest_.push_back(step);
    if (latest_.size() > kLatestSteps) latest_.pop_front();
}

// Zero frames is a valid request and changes nothing. The harness is asked for again at each use
// because a restart may put another in its place.
bool Monkey::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        // The player answered yes to quitting: they start the game again.
        if (harness_().director().isEnded()) {
            Note("ended", "restart");
            if (std::string e = restart_(); !e.empty()) {
                failure_ = "monkey seed " + std::to_string(options_.seed) +
                           ": the game could not start again after it ended: " + e;
                return false;
            }
        }
        harness_().frames(1);
        // frames_ runs on across calls, so checks fall on whole seconds of play however the calls
        // divide it: after Frames(45), a Frames(30) checks at its 15th frame.
        if (++frames_ % kFps != 0) continue;
        ++checks_;
        std::vector<std::string> broken = check_.Check(harness_());
        if (broken.empty()) continue;
        char head[160];
        std::snprintf(head, sizeof head, "monkey seed %llu, rate %g: after %.2f s of play: ",
                      static_cast<unsigned long long>(options_.seed), options_.rate,
                      static_cast<double>(frames_) / kFps);
        failure_ = head;
        for (size_t b = 0; b < broken.size(); ++b) failure_ += (b ? "; " : "") + broken[b];
        failure_ += ". Latest steps:";
        for (const auto& s : latest_) failure_ += " | " + s;
        return false;
    }
    return true;
}

// Finger 0 is left out of the step's text. The step is recorded before its frame runs, so a
// failure in that frame lists the touch that led to it.
bool Monkey::Touch(char phase, float x, float y, int finger) {
    eng::InputDispatcher& input = harness_().director().input();
    const char* verb = phase == 'd' ? "down " : phase == 'm' ? "move " : "up ";
    if (phase == 'd') input.touchBegan(finger, {x, y});
    if (phase == 'm') input.touchMoved(finger, {x, y});
    if (phase == 'u') input.touchEnded(finger, {x, y});
    latest_.push_back(verb + Point(x, y) + (finger ? " " + std::to_string(finger) : ""));
    if (latest_.size() > kLatestSteps) latest_.pop_front();
    return Frames(1);  // the frame that handles it
}

// One draw from 0 to 99 picks the action, each threshold closing the range before it: 70 in 100
// are taps, 8 drags, 6 holds. `h` is used only before a branch's first Frames or Touch, as either
// may restart the game.
bool Monkey::Act() {
    eng::Harness& h = harness_();
    const eng::Size seen = h.director().visibleSize();
    const float w = seen.width, top = seen.height;
    const auto x = [&] { return static_cast<float>(Uniform(0, w)); };
    const int kind = Pick(100);
    // A tap somewhere: anywhere, the street, the tabs, the panel and popup area.
    if (kind < 70) {
        float px = x(), py;
        std::string what;
        if (kind < 30) {
            py = static_cast<float>(Uniform(0, top)), what = "tap";
        } else if (kind < 45) {
            py = static_cast<float>(Uniform(top * 0.55, top)), what = "tap street";
        } else if (kind < 55) {
            py = static_cast<float>(Uniform(0, 80)), what = "tap tab";
        } else {
            py = static_cast<float>(Uniform(80, 700)), what = "tap panel";
        }
        ++counts_[what];
        return Touch('d', px, py) && Touch('u', px, py);
    }
    if (kind < 78) {  // a drag, quick or slow
        // Separate declarators are evaluated left to right, which fixes the order of the draws; as
        // arguments of one call their order would be up to the compiler.
        const float x0 = x(), y0 = static_cast<float>(Uniform(0, top));
        const float x1 = x(), y1 = static_cast<float>(Uniform(0, top));
        const int steps = 1 + Pick(30);
        ++counts_["drag"];
        if (!Touch('d', x0, y0)) return false;
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            if (!Touch('m', x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)) return false;
        }
        return Touch('u', x1, y1);
    }
    if (kind < 84) {  // a hold (buttons repeat while held)
        const float px = x(), py = static_cast<float>(Uniform(0, 700));
        // From 18 to 239 frames.
        const int held = static_cast<int>(Uniform(0.3, 4) * kFps);
        ++counts_["hold"];
        if (!Touch('d', px, py)) return false;
        Note("hold", "frames " + std::to_string(held));
        return Frames(held) && Touch('u', px, py);
    }
    if (kind < 87) {  // two fingers at once
        const float ax = x(), ay = static_cast<float>(Uniform(0, top));
        const float bx = x(), by = static_cast<float>(Uniform(0, top));
        ++counts_["two fingers"];
        return Touch('d', ax, ay, 1) && Touch('d', bx, by, 2) && Touch('u', ax, ay, 1) &&
               Touch('u', bx, by, 2);
    }
    if (kind < 91) {
        Note("back", "back");
        h.director().input().keyPressed(eng::KeyCode::Back);
        h.director().input().keyReleased(eng::KeyCode::Back);
        return Frames(1);
    }
    if (kind < 94) {  // away for a while: seconds, hours or days
        // A uniform exponent makes seconds as likely as hours: from 1 s up to about 316,000 s,
        // some three and a half days.
        const double away = std::pow(10.0, Uniform(0, 5.5));
        Note("background", "background");
        h.background();
        Note("background", "jump " + std::to_string(static_cast<long>(away)));
        // The clock moves between background and foreground, so the game meets the absence on its
        // return; the clock jump below happens while it is running.
        h.jumpClock(std::floor(away));
        Note("background", "foreground");
        h.foreground();
        return Frames(1);
    }
    if (kind < 97) {  // the clock moves under the game: forwards far, or back a little
        const double by = Chance(0.7) ? std::floor(std::pow(10.0, Uniform(0, 5.3)))
                                      : -std::floor(Uniform(1, 3600));
        Note("clock jump", "jump " + std::to_string(static_cast<long>(by)));
        h.jumpClock(by);
        return Frames(1);
    }
    // With restarts off, this draw falls through to idling.
    if (kind < 98 && options_.restarts) {
        Note("restart", "restart");
        if (std::string e = restart_(); !e.empty()) {
            failure_ = "monkey seed " + std::to_string(options_.seed) + ": restart failed: " + e;
            return false;
        }
        return Frames(1);
    }
    // Idle: watch the crew for a while.
    const int idle = static_cast<int>(Uniform(1, 20) * kFps);
    Note("idle", "frames " + std::to_string(idle));
    return Frames(idle);
}

std::string Monkey::Play() {
    const long end = static_cast<long>(std::llround(options_.seconds * kFps));
    const double meanGap = options_.rate > 0 ? kFps / options_.rate : 1e18;
    while (frames_ < end) {
        // Gaps between actions: uniform around the mean, so the rate holds on average.
        const long gap = static_cast<long>(Uniform(0, 2 * meanGap));
        // Only the wait is cut to the time left. An action begun just before the end runs to its
        // finish, so the played time can exceed the time asked for.
        if (!Frames(static_cast<int>(std::min(gap, end - frames_)))) return failure_;
        if (frames_ >= end) break;
        if (!Act()) return failure_;
    }
    return "";
}

// Starts with a comma, to be appended after other JSON fields. Checks come once a second, so the
// number that found a popup open serves as seconds.
std::string Monkey::Report() const {
    std::string fields;
    for (const auto& [kind, n] : counts_)
        fields +=
            std::string(fields.empty() ? "" : ",") + JsonString(kind) + ":" + std::to_string(n);
    char played[64];
    std::snprintf(played, sizeof played, "%.2f", static_cast<double>(frames_) / kFps);
    return ",\"monkey\":{\"seed\":" + std::to_string(options_.seed) + ",\"played\":" + played +
           ",\"checks\":" + std::to_string(checks_) +
           ",\"mostNodes\":" + std::to_string(check_.mostNodes()) +
           ",\"secondsWithAPopup\":" + std::to_string(check_.popupChecks()) + ",\"actions\":{" +
           fields + "}}";
}
