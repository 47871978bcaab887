#include "game/etc/Riot.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"

int64_t RiotRemaining(int64_t end, double now) {
    // Both in whole seconds of the clock, as the end was set.
    return end - static_cast<int64_t>(std::floor(now));
}

std::string RiotCountdownText(int64_t remaining) {
    if (remaining < 0) remaining = 0;
    const int hours = static_cast<int>(remaining / 3600 % 24);
    const int minutes = static_cast<int>(remaining / 60 % 60);
    const int seconds = static_cast<int>(remaining % 60);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
    return text;
}

int64_t RiotEndFrom(double stored, double now) {
    const double latest = std::floor(now) + static_cast<double>(kRiotSeconds);
    if (!(stored <= latest)) {
        eng::log("saved \"unRiotTime\" is %f; the riot ends in a day", stored);
        return static_cast<int64_t>(latest);
    }
    // Long past only means the riot is over.
    if (stored < 0) return 0;
    return static_cast<int64_t>(stored);
}
