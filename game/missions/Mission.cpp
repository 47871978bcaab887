#include "game/missions/Mission.h"

#include <cstdio>

void Mission::Roll(int roll) {
    Finish();
    kind = MissionKindForRoll(roll);
    delaySeconds = info().delaySeconds;
}

void Mission::Start() {
    const MissionKindInfo& row = info();
    if (row.family == MissionFamily::Present || row.family == MissionFamily::None) return;
    running = true;
    started = true;
    tapsLeft = row.taps;
    framesLeft = row.frames;
    collectedGold = 0;
}

void Mission::Finish() {
    kind = 0;
    running = false;
    started = false;
    tapsLeft = 0;
    framesLeft = 0;
}

float Mission::Tap(float gold) {
    if (!started) return gold;
    const MissionKindInfo& row = info();
    if (row.family == MissionFamily::TimedBoost && row.tapBoost != 1) {
        gold = gold * row.tapBoost;
        collectedGold += gold;
    } else if (row.family == MissionFamily::TapChallenge) {
        tapsLeft -= 1;
    }
    return gold;
}

Mission::Step Mission::Tick(const MissionTerms& terms) {
    if (!started) return {};
    const MissionKindInfo& row = info();
    if (kind == 11) {
        if (tapsLeft >= 1) return {Outcome::Running, 0};
        const float prize = Reward(kind, terms);
        Finish();
        return {Outcome::Paid, prize};
    }
    framesLeft -= 1;
    if (row.family == MissionFamily::TapChallenge && tapsLeft < 1) {
        const float prize = Reward(kind, terms);
        Finish();
        return {Outcome::Paid, prize};
    }
    if (framesLeft > 0) return {Outcome::Running, 0};
    if (kind == 7) collectedGold = row.goldFactor * terms.g;
    const bool met = tapsLeft < 1;
    const float shown = collectedGold;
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
    std::snprintf(text, sizeof text, "%02d:%02d", frames / 60, frames % 60);
    return text;
}

std::string MissionTapsText(int taps) {
    return std::to_string(taps) + " taps left";
}
