#include "game/etc/Retire.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "game/economy/GameData.h"

int RetireBonus(int level) {
    const float price = GameData::RetirePrice(level);
    // A negative level has no power (NaN); it gives nothing.
    if (!(price > 0)) return 0;
    // Ten times the price in single precision, as the bonus has always been rounded; then
    // 64 bits, because at the highest levels it is beyond an int.
    const double tenths = std::trunc(static_cast<double>(price * 10));
    if (!(tenths < static_cast<double>(INT_MAX) * 10)) return INT_MAX;
    int64_t t = static_cast<int64_t>(tenths);
    if (t % 10 >= 5) t += 10;
    const int64_t bonus = t / 10;
    return bonus > INT_MAX ? INT_MAX : static_cast<int>(bonus);
}

int CountedOnce(int count) {
    return count < INT_MAX ? count + 1 : count;
}

int RetireAchievement(int count) {
    if (count == 1) return 12;
    if (count == 10) return 13;
    return 0;
}

int EndingAchievement(int count) {
    if (count == 1) return 6;
    if (count == 3) return 7;
    return 0;
}
