/*
 * Answers the roulette's questions from the arguments alone, keeping no state and touching neither
 * nodes nor the store. SectorAt first folds the rotation with RestingAngle, and ResumeFrom turns
 * stored values into a plan that the caller carries out.
 */
#include "game/police/Roulette.h"

#include <cmath>

double RestingAngle(double rotation) {
    if (!std::isfinite(rotation)) return 0;
    double angle = rotation - 360 * std::trunc(rotation / 360);
    if (angle < 0) angle += 360;  // turned the other way: the same place on the dial
    // Adding 360 to a tiny negative angle such as -1e-20 rounds to exactly 360, which is outside
    // the range.
    if (angle >= 360) angle = 0;
    return angle;
}

RouletteSector SectorAt(double rotation) {
    const double angle = RestingAngle(rotation);
    if (angle > 0 && angle <= 36) return RouletteSector::All;
    if (angle > 36 && angle <= 180) return RouletteSector::Half;
    return RouletteSector::Safe;
}

bool RouletteDrawOpen(float totalGold, bool missionRunning) {
    return totalGold >= RouletteRules::kTotalGoldGate && !missionRunning;
}

bool RouletteComes(int r, int chancePercent, int64_t lastStart, int64_t now) {
    // Draws start at 1, so a chance of 20 lets through 1 to 20, exactly 20 of 100.
    if (r > chancePercent) return false;
    return lastStart == 0 || now - lastStart >= RouletteRules::kSpacingSeconds;
}

float GoldAfterConfiscation(float gold, int kind) {
    return kind == kConfiscateAll ? 0.0f : gold / 2;
}

RouletteResume ResumeFrom(bool storedRoulet, int storedResult, bool saveHadGame) {
    RouletteResume resume;
    if (!saveHadGame) {
        resume.repaired = storedRoulet || storedResult != 0;
        return resume;
    }
    if (storedResult == 1 || storedResult == 2) {
        // Stored results are one above the kinds, as 0 means none: 1 becomes kind 0, 2 becomes
        // kind 1.
        resume.result = storedResult == 1 ? kConfiscateAll : kConfiscateHalf;
        resume.storedResult = storedResult;
        resume.repaired = storedRoulet;  // a spin cannot still be turning
        return resume;
    }
    resume.repaired = storedResult != 0;
    resume.roulette = storedRoulet;
    resume.storedRoulet = storedRoulet;
    return resume;
}
