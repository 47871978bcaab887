/*
 * Holds the roulette's arithmetic as plain functions that keep no state and touch neither screen
 * nor store. One group decides whether a roulette comes and what the resting arrow means. The
 * other packs waiting confiscations into two integers and unpacks them again, and ResumeFrom
 * repacks what it read to detect damaged values.
 */
#include "game/police/Roulette.h"

#include <cmath>
#include <tuple>

double RestingAngle(double rotation) {
    if (!std::isfinite(rotation)) return 0;
    // Truncation keeps the sign: 800 gives 80, and -90 stays -90 until the next step makes it 270.
    double angle = rotation - 360 * std::trunc(rotation / 360);
    if (angle < 0) angle += 360;  // turned the other way: the same place on the dial
    // Adding 360 to a tiny negative angle can round to exactly 360, outside the promised range.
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
    if (r > chancePercent) return false;
    return lastStart == 0 || now - lastStart >= RouletteRules::kSpacingSeconds;
}

float GoldAfterConfiscation(float gold, int kind) {
    return kind == kConfiscateAll ? 0.0f : gold / 2;
}

namespace {

int StoredKind(int kind) {
    return kind == kConfiscateAll ? 1 : 2;
}

// A stored 1 or 2 as a kind; -1 for anything else.
int KindStored(int stored) {
    if (stored == 1) return kConfiscateAll;
    if (stored == 2) return kConfiscateHalf;
    return -1;
}

}  // namespace

std::pair<int, int> StoredVerdicts(const std::vector<int>& kinds) {
    int first = 0, later = 0;
    for (size_t i = 0; i < kinds.size() && i < static_cast<size_t>(kMaxVerdicts); ++i) {
        if (i == 0) {
            first = StoredKind(kinds[i]);
        } else {
            // Half, all, half gives 2 and 12. With ten at most, nine digits remain here, which
            // fits a 32-bit int.
            later = later * 10 + StoredKind(kinds[i]);
        }
    }
    return {first, later};
}

RouletteResume ResumeFrom(bool storedRoulet, int storedResult, int storedLater, bool saveHadGame) {
    RouletteResume resume;
    if (!saveHadGame) {
        resume.repaired = storedRoulet || storedResult != 0 || storedLater != 0;
        return resume;
    }
    if (const int kind = KindStored(storedResult); kind >= 0) resume.results.push_back(kind);
    std::vector<int> later;
    for (int rest = storedLater > 0 ? storedLater : 0; rest > 0; rest /= 10) {
        // Digits come off newest first, so inserting at the front restores the order.
        if (const int kind = KindStored(rest % 10); kind >= 0) later.insert(later.begin(), kind);
    }
    resume.results.insert(resume.results.end(), later.begin(), later.end());
    if (resume.results.size() > static_cast<size_t>(kMaxVerdicts)) {
        resume.results.resize(kMaxVerdicts);
    }
    resume.roulette = storedRoulet;
    resume.storedRoulet = storedRoulet;
    std::tie(resume.storedResult, resume.storedLater) = StoredVerdicts(resume.results);
    // A stored 0 with 12 after it becomes 1 and 2: the later ones move up, and that counts as a
    // repair.
    resume.repaired = resume.storedResult != storedResult || resume.storedLater != storedLater;
    return resume;
}
