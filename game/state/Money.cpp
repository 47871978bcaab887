/*
 * Changes three program-wide gold counters and carries them to and from a store. An income or a
 * payment updates memory first, then writes all three together. Loading goes through checks that
 * replace unusable values in the result only; the store keeps them until something writes that key
 * again.
 */
#include "game/state/Money.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"

float pGold = 0;
float pTotalGold = 0;
float pAllTotalGold = 0;

void AddGold(eng::Store& store, float amount) {
    if (std::isnan(amount)) {
        eng::log("AddGold : NaN amount ignored");
        return;
    }
    // Single precision drops small incomes on large sums: 16777216 + 1 stays 16777216.
    pGold += amount;
    pTotalGold += amount;
    pAllTotalGold += amount;
    WriteMoneyCounters(store);
}

void SpendGold(eng::Store& store, float price) {
    // The price is not compared with pGold here, so callers must do it: paying 8 from 5 stores -3,
    // which ReadMoney later turns into 0.
    const float left = pGold - price;
    // Only inf - inf gets here: everything was paid, nothing is left.
    pGold = std::isnan(left) ? 0.0f : left;
    WriteMoneyCounters(store);
}

int AddGems(int gems, int added) {
    // Summed in 64 bits: 2147483647 + 1 gives 2147483648 without overflow, and is then held at
    // INT_MAX.
    const int64_t sum = static_cast<int64_t>(gems) + added;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

float ReadMoney(const eng::Store& store, StoredKey<float> k) {
    const float v = LoadKey(store, k);
    if (std::isnan(v)) {
        eng::log("saved \"%s\" is not a number; reading it as 0", std::string(k.name).c_str());
        return 0.0f;
    }
    // Negative infinity stops here, so the infinity test below sees only the positive one.
    if (v < 0) {
        eng::log("saved \"%s\" is negative (%g); reading it as 0", std::string(k.name).c_str(),
                 static_cast<double>(v));
        return 0.0f;
    }
    if (std::isinf(v)) {
        // Beyond every amount the counters can show or compare: the largest they hold.
        eng::log("saved \"%s\" is beyond any amount; reading it as %g", std::string(k.name).c_str(),
                 static_cast<double>(FLT_MAX));
        return FLT_MAX;
    }
    return v;
}

int ReadCount(const eng::Store& store, StoredKey<int> k, int most) {
    const int v = LoadKey(store, k);
    // With `most` at 100, 150 reads as 100 and -3 as 0.
    if (v >= 0 && v <= most) return v;
    const int read = v < 0 ? 0 : most;
    eng::log("saved \"%s\" is %d, not a count; reading it as %d", std::string(k.name).c_str(), v,
             read);
    return read;
}

void WriteMoneyCounters(eng::Store& store, const MoneyKeys& keys) {
    SaveKey(store, keys.gold, pGold);
    SaveKey(store, keys.total, pTotalGold);
    SaveKey(store, keys.allTotal, pAllTotalGold);
}

void ReadMoneyCounters(const eng::Store& store, const MoneyKeys& keys) {
    pGold = ReadMoney(store, keys.gold);
    pTotalGold = ReadMoney(store, keys.total);
    pAllTotalGold = ReadMoney(store, keys.allTotal);
}
