#pragma once
// Every chain of income multipliers, in one place and in the game's order: the gold one
// tap earns, the tap income and the crew income the info panel shows, and what a money
// pack brings home. The features feed the figures and the terms in; nothing else
// multiplies by the riot, the night, the company or the permanent doublers.
//
// Single precision throughout, operation by operation as written: saved games and the
// balance depend on the very bits.
#include "engine/store/Store.h"

// What a running mission does to the taps; kind 0 is none.
struct MissionTaps {
    int kind = 0;
    float collectedGold = 0;  // kinds 5 and 6 add the multiplied tap here
    int tapsLeft = 0;         // kinds 8 to 11 count taps down
};

// What mission rewards are multiples of, from the income as it stands.
struct MissionTerms {
    float p = 0;   // the effective tap income: as the info panel shows it
    float tg = 0;  // taps and crew together: (2 x taps (x 2) + 2 x crew (x 2) (x 1.5)) x company
    float g = 0;   // the effective crew income: as the info panel shows it
};

class Income {
  public:
    // ---- the figures ----
    float tapIncomeTotal = 0;     // the PCs: sum of their incomes
    float crewGoldPerSecond = 0;  // the crew: sum of the hired robbers' gold per second
    float tapGoldThisSecond = 0;  // the taps add; the per-second ticker starts it afresh

    // ---- the terms ----
    // The company upgrade: stored "UpgradeApply" (LoadCompanyMultiplier at start-up).
    float companyIncomeMultiplier = 1.0f;
    bool riotOn = false;      // the riot
    double riotEndTime = 0;   // the riot, Unix seconds, whole
    bool night = false;       // the city's day and night
    bool gold10 = false;      // the police: the officer's ten-fold tap boost runs
    MissionTaps missionTaps;  // the missions

    // The gold one tap on the street earns now: × 10 boosted, × 2 always, × 2 in a riot,
    // × the company, then the running mission's terms (which count the tap: call once per
    // earning tap).
    float TapAmount(bool missionRunning);
    // A tap-income total as shown: × 2, × 2 in a riot, × the company.
    float ShownTapIncome(float total) const;
    float ShownTapIncome() const { return ShownTapIncome(tapIncomeTotal); }
    // The crew's gold per second as shown: × 2, × 2 in a riot, × 1.5 at night, × the
    // company.
    float ShownCrewIncome() const;
    // The mission terms now.
    MissionTerms MissionTermsNow() const;
    // What one money pack brings home: `tripsGold` × 1.5 at night, × 2 always, × 2 in a
    // riot, × the company multiplier (a multiplier that is not above 0 counts as 1).
    static float Haul(float tripsGold, bool night, bool riot, float company);

    // Start-up: stored "UpgradeApply"; absent, 0 or not a multiplier means 1.0, stored.
    void LoadCompanyMultiplier(eng::Store& store);

  private:
    // The shown figures before the company multiplier.
    float TapsBeforeCompany(float total) const;
    float CrewBeforeCompany() const;
};
