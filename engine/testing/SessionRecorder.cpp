#include "engine/testing/SessionRecorder.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <set>

#include "engine/app/Context.h"
#include "engine/base/Log.h"
#include "engine/device/Random.h"
#include "engine/director/Director.h"
#include "engine/node/Label.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "engine/testing/Harness.h"

namespace eng {

namespace {

// Wall and frame clocks further apart than this: the frame clock is set again.
constexpr double kMostDrift = 0.5;

// Microseconds: a number printed with six decimals reads back as the same double.
double roundMicro(double s) {
    // A step of 1/60 s, 0.01666666..., becomes 16667 microseconds and so 0.016667, which is also
    // what micro() prints.
    return static_cast<double>(std::llround(s * 1e6)) / 1e6;
}

std::string micro(double s) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", s);
    return buf;
}

// A design point exactly: nine digits read back as the same float.
std::string point(Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g %.9g", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

std::string pixels(Size s) {
    return std::to_string(static_cast<int>(s.width)) + " " +
           std::to_string(static_cast<int>(s.height));
}

}  // namespace

// The seed and the starting time are fixed here, before the game exists, so the values the game is
// given are the ones launched() writes down. An existing file at the path is emptied.
SessionRecorder::SessionRecorder(const std::string& path, StateLines state)
    : state_(std::move(state)),
      out_(path, std::ios::trunc),
      seed_(Random::entropySeed()),
      clock_(roundMicro(SystemClock().now())) {
    ok_ = static_cast<bool>(out_);
    if (!ok_) log("the session cannot be recorded: %s cannot be written", path.c_str());
}

SessionRecorder::~SessionRecorder() = default;

// A backslash goes before each quote and backslash, and a line break becomes the two characters
// \n, so a text of several lines still fills one scenario line.
std::string SessionRecorder::Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// Does nothing when the file could not be opened or the end has been written, so callers need not
// check either.
void SessionRecorder::line(const std::string& text) {
    if (ok_ && !ended_) out_ << text << '\n';
}

// Recorded calls this before the game's own onLaunched, so the saved state is written as the game
// finds it and not as its launch leaves it.
void SessionRecorder::launched(Context& ctx) {
    ctx_ = &ctx;
    Director& d = ctx.director();
    frameSize_ = d.frameSize();
    char when[64] = "";
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    if (localtime_r(&now, &tm)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &tm);
    line(std::string("# A session recorded on ") + when + "; replay it with: sim FILE");
    line("seed " + std::to_string(seed_));
    line("lang " + ctx.language());
    line("size " + pixels(frameSize_));
    line("clock unix " + micro(clock_.now()));
    if (state_)
        for (const std::string& l : state_(ctx.store(), false)) line(l);
    line("recorded");
    line("start");
    // Puts the starting conditions on disk at once, so they survive even if the game stops
    // abruptly soon after.
    out_.flush();
    d.input().setObserver([this](const InputDispatcher::Event& e) { heard(e); });
}

void SessionRecorder::heard(const InputDispatcher::Event& e) {
    using Kind = InputDispatcher::Kind;
    const std::string finger = " " + std::to_string(e.id);
    switch (e.kind) {
        case Kind::Began:
            pending_.push_back("down " + point(e.point) + finger);
            break;
        case Kind::Moved:
            pending_.push_back("move " + point(e.point) + finger);
            break;
        case Kind::Ended:
            pending_.push_back("up " + point(e.point) + finger);
            break;
        case Kind::Cancelled:
            // A cancelled touch carries only its finger id, with no point.
            pending_.push_back("cancel" + finger);
            break;
        case Kind::KeyDown:
            pending_.push_back(std::string("key down ") + keyName(e.key));
            break;
        case Kind::KeyUp:
            pending_.push_back(std::string("key up ") + keyName(e.key));
            break;
        case Kind::Wheel:
            break;  // the runner has no wheel step yet: a wheel scroll is not replayed
    }
}

// The order of the lines matters: a new size first, then the input, then any clock correction, and
// the frame last, so that a replayed frame runs with all of it in place.
double SessionRecorder::frameStep(double dt) {
    const double step = roundMicro(dt);
    if (ctx_) {
        const Size now = ctx_->director().frameSize();
        if (now.width != frameSize_.width || now.height != frameSize_.height) {
            frameSize_ = now;
            line("resize " + pixels(now));
        }
    }
    for (const std::string& l : pending_) line(l);
    pending_.clear();
    const double wall = wall_.now();
    // The clock is compared as it would stand after this step. With the clock at 100, a step of
    // 0.016667 and the wall at 103, the gap is about 2.98 s, so the clock is set to 103 and the
    // step then takes it to 103.016667.
    if (std::fabs(wall - (clock_.now() + step)) > kMostDrift) {
        clock_.set(roundMicro(wall));
        line("clock unix " + micro(clock_.now()));
    }
    clock_.set(clock_.now() + step);
    line("frame " + micro(step));
    return step;
}

void SessionRecorder::frameDone() {
    // A game that ended itself (the exit prompt's yes) runs no more frames.
    if (ctx_ && ctx_->director().isEnded()) {
        writeEnd();
        return;
    }
    // On disk at once: a session killed at any moment replays up to its last finished
    // frame, as the save holds it.
    out_.flush();
}

void SessionRecorder::background() {
    // Going away drops the input not yet handled: it never reaches the game.
    if (ctx_ && ctx_->director().input().queued() == 0) pending_.clear();
    // Events the dispatcher still holds are written ahead of the background line, in the order
    // they came.
    for (const std::string& l : pending_) line(l);
    pending_.clear();
    line("background");
    out_.flush();
}

void SessionRecorder::foreground() {
    line("foreground");
}

// Runs before the game's onQuit, while the expectations wait for quit() after it, so they include
// what the game saves while closing.
void SessionRecorder::quitting() {
    for (const std::string& l : pending_) line(l);
    pending_.clear();
    line("quit");
}

void SessionRecorder::quit() {
    writeEnd();
}

void SessionRecorder::writeEnd() {
    // Both frameDone() and quit() can lead here, so a second call must do nothing. Without a
    // launch there is no store or scene to describe.
    if (ended_ || !ctx_) return;
    line("# What the session left: the saved game, the labels and pictures on screen.");
    if (state_)
        for (const std::string& l : state_(ctx_->store(), true)) line(l);
    Director& d = ctx_->director();
    if (Scene* scene = d.runningScene()) {
        // A picture shown by several sprites is expected once, and the set writes the paths
        // sorted. Labels are written as the walk meets them, repeats included.
        std::set<std::string> pictures;
        scene->forEachDescendant([&](Node& n) {
            if (!isSeen(n, d)) return;
            if (auto* label = dynamic_cast<Label*>(&n))
                line("expect label " + Quoted(label->string()));
            auto* sprite = dynamic_cast<Sprite*>(&n);
            // Picture paths are words of their own; one with a space could not be written.
            if (sprite && !sprite->texturePath().empty() &&
                sprite->texturePath().find_first_of(" \t") == std::string::npos)
                pictures.insert(sprite->texturePath());
        });
        for (const std::string& p : pictures) line("expect node " + p);
    }
    // Must come after the last expectation, because line() ignores everything once this is set.
    ended_ = true;
    out_.flush();
    if (!out_) log("the recorded session could not be written completely");
}

}  // namespace eng
