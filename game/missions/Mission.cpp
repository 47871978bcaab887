/*
 * Runs a mission's task as a small state machine over the table row of its kind. Roll picks the
 * kind, Start loads that row's counters, and Tick compares them each frame until it reports an
 * outcome and calls Finish. The tap counter and collected gold sit in the MissionTaps shared with
 * the income, so they change between ticks.
 */
#include "game/missions/Mission.h"

#include <cstdio>

void Mission::Roll(int roll) {
    // Must come before the new kind is set, since Finish zeroes it.
    Finish();
    taps_.kind = MissionKindForRoll(roll);
    delaySeconds_ = info().delaySeconds;
}

void Mission::Start() {
    const MissionKindInfo& row = info();
    if (row.family == MissionFamily::Present || row.family == MissionFamily::None) return;
    running_ = true;
    started_ = true;
    taps_.tapsLeft = row.taps;
    taps_.collectedGold = 0;
    framesLeft_ = row.frames;
}

// Leaves collectedGold standing, so it can still be read after the end; Start zeroes it.
void Mission::Finish() {
    taps_.kind = 0;
    taps_.tapsLeft = 0;
    running_ = false;
    started_ = false;
    framesLeft_ = 0;
}

Mission::Step Mission::GiveUp() {
    if (!started_) return {};
    Finish();
    return {Outcome::Failed, 0};
}

Mission::Step Mission::Tick(const MissionTerms& terms) {
    if (!started_) return {};
    const MissionKindInfo& row = info();
    if (row.frames == kUntimedFrames) {
        if (taps_.tapsLeft >= 1) return {Outcome::Running, 0};
        // Worked out before Finish clears the kind.
        const float prize = Reward(taps_.kind, terms);
        Finish();
        return {Outcome::Paid, prize};
    }
    // Taps are checked before time, so a last tap in the final frame still pays. A 3-frame task
    // ends on its third tick.
    framesLeft_ -= 1;
    if (row.family == MissionFamily::TapChallenge && taps_.tapsLeft < 1) {
        const float prize = Reward(taps_.kind, terms);
        Finish();
        return {Outcome::Paid, prize};
    }
    if (framesLeft_ > 0) return {Outcome::Running, 0};
    // Kind 7 reports what the faster crew is worth; it pays nothing.
    if (row.family == MissionFamily::TimedBoost && row.tapBoost == 1) {
        taps_.collectedGold = row.goldFactor * terms.g;
    }
    // A met challenge has returned above, so this holds only for boosts, whose rows need 0 taps.
    const bool met = taps_.tapsLeft < 1;
    const float shown = taps_.collectedGold;
    Finish();
    if (met) return {Outcome::Shown, shown};
    return {Outcome::Failed, 0};
}

float Mission::Reward(int kind, const MissionTerms& terms) {
    const MissionKindInfo& row = MissionInfo(kind);
    switch (row.family) {
        case MissionFamily::Present:
            return row.gemPresent ? 0 : terms.tg * row.goldFactor;
        case MissionFamily::TapChallenge:
            return terms.p * row.goldFactor;
        default:
            return 0;
    }
}

std::string MissionTimerText(int frames) {
    char text[32];
    // 605 frames read "10:05".
    std::snprintf(text, sizeof text, "%02d:%02d", frames / 60, frames % 60);
    return text;
}

std::string MissionTapsText(int taps) {
    return std::to_string(taps) + " taps left";
}
