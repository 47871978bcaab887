/*
 * Turns the raw tap and crew figures into gold by applying the doublers, riot, night and company
 * multiplier. TapAmount also updates the running mission, while the shown figures and the haul
 * change nothing. The multiplier has to be loaded from the store before the results mean anything
 * for a saved game.
 */
#include "game/state/Income.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/Log.h"
#include "game/economy/GameData.h"
#include "game/state/StoredKeys.h"

// A total of 10 with the boost, a riot and a company multiplier of 1.5 goes 10, 100, 200, 400,
// 600; under mission kind 5 it becomes 3000, which is both collected and returned.
float Income::TapAmount(bool missionRunning) {
    float t = tapIncomeTotal;
    if (gold10) t = t * 10;
    t = t + t;  // hacking income is always doubled
    if (riotOn) t = t + t;
    t = t * companyIncomeMultiplier;
    if (missionRunning) {
        switch (missionTaps.kind) {
            case 5:
                t = t * 5;
                missionTaps.collectedGold += t;
                break;
            case 6:
                t = t * 20;
                missionTaps.collectedGold += t;
                break;
            case 8:
            case 9:
            case 10:
            case 11:
                // These kinds count the tap and leave its gold as it is; nothing here stops the
                // count at 0.
                missionTaps.tapsLeft -= 1;
                break;
            default:
                break;
        }
    }
    return t;
}

float Income::TapsBeforeCompany(float total) const {
    float income = total * 2;
    if (riotOn) income *= 2;
    return income;
}

float Income::CrewBeforeCompany() const {
    float income = crewGoldPerSecond * 2;
    if (riotOn) income *= 2;
    if (night) income *= 1.5f;
    return income;
}

float Income::ShownTapIncome(float total) const {
    return TapsBeforeCompany(total) * companyIncomeMultiplier;
}

float Income::ShownCrewIncome() const {
    return CrewBeforeCompany() * companyIncomeMultiplier;
}

MissionTerms Income::MissionTermsNow() const {
    // Added before the company multiplier is applied once; adding the two shown figures instead
    // could round differently.
    const float together = TapsBeforeCompany(tapIncomeTotal) + CrewBeforeCompany();
    return {ShownTapIncome(), together * companyIncomeMultiplier, ShownCrewIncome()};
}

float Income::Haul(float tripsGold, bool night, bool riot, float company) {
    float haul = tripsGold;
    if (night) haul *= 1.5f;
    // 100 at night in a riot with company 2 goes 150, 300, 600, 1200.
    haul = haul + haul;  // crew income is always doubled
    if (riot) haul = haul + haul;
    return haul * (company > 0 ? company : 1.0f);
}

void Income::LoadCompanyMultiplier(eng::Store& store) {
    companyIncomeMultiplier = LoadKey(store, key::UpgradeApply);
    // Written as "not above 0" so that NaN, which fails every comparison, is caught along with
    // zero and negatives; isfinite catches infinity.
    if (!(companyIncomeMultiplier > 0) || !std::isfinite(companyIncomeMultiplier)) {
        // A plain 0 is replaced without a log line.
        if (companyIncomeMultiplier != 0) {
            eng::log("UpgradeApply: stored %f is not a multiplier; using 1.0",
                     companyIncomeMultiplier);
        }
        companyIncomeMultiplier = 1.0f;
        SaveKey(store, key::UpgradeApply, 1.0f);
        return;
    }
    // No upgrade level reaches more (the level stops at INT_MAX); such a value would make
    // the first tap's gold infinite. The stored level's multiplier stands for it.
    const float highest = GameData::UpgradeApply(static_cast<float>(INT_MAX));
    if (companyIncomeMultiplier > highest) {
        // A negative stored level counts as 0.
        const int level = std::max(0, LoadKey(store, key::UpgradeLv));
        eng::log("UpgradeApply: stored %g is beyond any upgrade; using level %d's",
                 static_cast<double>(companyIncomeMultiplier), level);
        companyIncomeMultiplier = GameData::UpgradeApply(static_cast<float>(level));
        SaveKey(store, key::UpgradeApply, companyIncomeMultiplier);
    }
}
