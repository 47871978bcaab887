#pragma once
// The three money counters and the few operations that keep them honest. Every income
// goes to all three counters; spending takes from pGold only.
#include <limits>

#include "game/state/StoredKeys.h"

// Program-wide, 0 when the program starts. Single precision: gold reaches 1e31 and
// beyond, and infinity is a reachable amount.
extern float pGold;          // spendable gold, shown in the top bar
extern float pTotalGold;     // earned since the last retirement
extern float pAllTotalGold;  // earned over all time, never reset

// Credits an income to all three counters and stores them in `store`, so that a crash loses
// at most the frame under way. A NaN amount is refused with a log line: it would poison
// every later comparison with a price.
void AddGold(eng::Store& store, float amount);
// Pays `price` from pGold and stores the counters in `store`. Infinite gold paying an
// infinite price leaves 0, not NaN.
void SpendGold(eng::Store& store, float price);

// A gem count plus `added`, held at INT_MAX (or INT_MIN) instead of overflowing.
int AddGems(int gems, int added);

// The store keys one set of the three counters is kept under.
struct MoneyKeys {
    StoredKey<float> gold, total, allTotal;
};
// Where the counters are saved; and where they are kept while the game is away.
inline constexpr MoneyKeys kSavedMoney{key::Gold, key::TotalGold, key::AllTotalGold};
inline constexpr MoneyKeys kStopMoney{key::StopGold, key::StopTotalGold, key::StopAllTotalGold};

// A stored amount of money. A NaN or a negative amount (a damaged save: the game makes
// neither) reads as 0, and +infinity (or a stored number too large for a float) as the
// largest float, each with a log line naming the key; every other amount is kept.
float ReadMoney(const eng::Store& store, StoredKey<float> k);
// A stored count (taps, gems): below 0 reads as 0, above `most` as `most`, logged.
int ReadCount(const eng::Store& store, StoredKey<int> k,
              int most = std::numeric_limits<int>::max());

// Stores the three counters under `keys`.
void WriteMoneyCounters(eng::Store& store, const MoneyKeys& keys = kSavedMoney);
// Sets the three counters from `keys` (through ReadMoney).
void ReadMoneyCounters(const eng::Store& store, const MoneyKeys& keys);
