#pragma once
// The investigation roulette's rules, apart from its popup: when one comes, where the
// arrow's resting angle points, what a confiscation leaves, and what a save asks to
// bring back. Angles are degrees clockwise from straight up; times Unix seconds.
#include <cstdint>
#include <utility>
#include <vector>

// What the arrow's sector decides.
enum class RouletteSector { Safe, Half, All };

// A confiscation popup's kind, as LoadRouletResult takes it.
inline constexpr int kConfiscateAll = 0;
inline constexpr int kConfiscateHalf = 1;

struct RouletteRules {
    static constexpr float kTotalGoldGate = 50000;      // pTotalGold from which roulettes come
    static constexpr int kFirstChance = 20;             // percent, at the 60 s draw
    static constexpr int kLaterChance = 2;              // percent, every 180 s after it
    static constexpr int64_t kSpacingSeconds = 3600;    // between two roulettes of a run
    static constexpr float kTurnSeconds = 0.25f;        // one full turn while spinning
    static constexpr int kMinStop = 20, kMaxStop = 60;  // s: 9 s more degrees in s/80 s
    static constexpr float kRestSeconds = 1;            // the arrow rests before the verdict
};

// The resting angle in [0, 360) of an arrow turned `rotation` degrees in all (any sign).
double RestingAngle(double rotation);
// (0, 36] takes all, (36, 180] half, exactly 0 and (180, 360) are safe.
RouletteSector SectorAt(double rotation);

// Whether a roulette draw may go ahead (before the chance is drawn): enough gold earned
// in this run and no mission running.
bool RouletteDrawOpen(float totalGold, bool missionRunning);
// Whether a draw `r` (1..100) against `chancePercent` brings a roulette, given the start
// of the run's last one (0: none yet) and the time now.
bool RouletteComes(int r, int chancePercent, int64_t lastStart, int64_t now);

// The gold a confiscation of `kind` leaves of `gold`: nothing, or half (a float: 7 → 3.5).
float GoldAfterConfiscation(float gold, int kind);

// Confiscations waiting to be settled, each a kind (kConfiscateAll, kConfiscateHalf),
// oldest first. They are stored as "isRouletResult", the oldest (0 none, 1 all, 2 half),
// and "RouletResultsAfter", the later ones as one decimal digit each (1 all, 2 half),
// oldest first. At most this many wait; no roulette comes while that many do.
inline constexpr int kMaxVerdicts = 10;
// The two stored values for `kinds` (only the first kMaxVerdicts count).
std::pair<int, int> StoredVerdicts(const std::vector<int>& kinds);

// What a save asks to bring back when the safe box is collected or the exit prompt is
// answered no.
struct RouletteResume {
    bool roulette = false;      // spin again from the start (after every confiscation: it
                                // is newer than they are, since a spin's verdict ends it)
    std::vector<int> results;   // the confiscations to settle, oldest first
    bool repaired = false;      // the stored values were damaged and are replaced
    bool storedRoulet = false;  // what "isRoulet" should now hold
    int storedResult = 0;       // what "isRouletResult" should now hold
    int storedLater = 0;        // what "RouletResultsAfter" should now hold
};
// From stored "isRoulet", "isRouletResult" and "RouletResultsAfter", and whether the save
// held a game before this start (a roulette left in a save without one has nothing to
// come back to). Everything stored comes back; a result outside 0..2, and a later digit
// that is neither 1 nor 2, is none.
RouletteResume ResumeFrom(bool storedRoulet, int storedResult, int storedLater, bool saveHadGame);
