#include "game/crew/CrewText.h"

#include <cstdio>

#include "game/state/MoneyText.h"

std::string LevelText(float level) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%-3.f", static_cast<double>(level));
    return buf;
}

std::string NextRateText(float nextGoldPerSecond) {
    return "GPS " + DisplayGold(nextGoldPerSecond, false);
}

std::string PrisonCountdown(int64_t secondsLeft) {
    const int64_t s = secondsLeft > 0 ? secondsLeft : 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return buf;
}
