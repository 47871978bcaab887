#include "game/crew/CrewText.h"

#include <algorithm>
#include <cstdint>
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

std::string PrisonCountdown(double secondsLeft) {
    // Whole seconds toward zero; a term is twelve hours at most (ReleaseTimeFrom), but a
    // clock turned back can make it look far longer.
    const int64_t s = secondsLeft > 0 ? static_cast<int64_t>(std::min(secondsLeft, 1e15)) : 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return buf;
}
