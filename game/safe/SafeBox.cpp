/*
 * Works out how a gold box grows and fills. CreateBox sets level 0, and each Upgrade turns the
 * promised nextCapacity into the capacity and computes a new promise. For an absence, SecondsAway
 * gives the time and AwayRates the earnings, and Settle turns both into stored gold. FillText and
 * AwayText word the result. Nothing here writes to the store; that is the caller's part.
 */
#include "game/safe/SafeBox.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "game/crew/RobManager.h"
#include "game/economy/GameData.h"

namespace {

constexpr float kAwayShare = 50;  // a robber away earns 1/50 of its rate

}  // namespace

// Leaves bought and markShown as they are; a caller that wants them cleared assigns a new SafeBox
// first.
void SafeBox::CreateBox() {
    level = 0;
    stored = 0;
    capacity = 0;
    nextCapacity = GameData::boxMax(level + 1);
    price = GameData::boxPrice(level);
}

void SafeBox::Upgrade() {
    level += 1;
    // Taken before nextCapacity is overwritten below.
    capacity = nextCapacity;
    price = GameData::boxPrice(level);
    bought = true;
    markShown = false;
    nextCapacity = 2 * GameData::boxMax(level + 1);
}

void SafeBox::SetLevel(int levels) {
    CreateBox();
    if (levels <= 0) return;
    if (levels == 1) {
        Upgrade();
        return;
    }
    if (levels > kHighestLevel) {
        eng::log("SafeLevel: stored %d is beyond the last level (%d); using that", levels,
                 kHighestLevel);
    }
    // Level n's capacity is what level n - 1 promised: 2 * boxMax(n).
    const int n = levels < kHighestLevel ? levels : kHighestLevel;
    // For 5: level 4 with 2 * boxMax(5) promised, so Upgrade ends at level 5 with that capacity.
    level = static_cast<float>(n - 1);
    nextCapacity = 2 * GameData::boxMax(level + 1);
    Upgrade();
}

void SafeBox::Settle(int64_t secondsAway, const std::array<float, Robber::kCount>& rates) {
    if (secondsAway > 0) {
        const float seconds = static_cast<float>(secondsAway);
        for (float rate : rates) {
            if (rate > 0) stored += seconds * (rate / kAwayShare);
        }
    }
    // 3600 seconds at rate 100 add 7200; a capacity of 1000 keeps 1000.
    if (stored >= capacity) stored = capacity;
}

std::string SafeBox::FillText() const {
    if (Full()) return "100%";
    char text[32];
    // Full() has already caught capacity 0, so this never divides by zero.
    std::snprintf(text, sizeof text, "%3.1f%%", static_cast<double>(stored / capacity * 100));
    return text;
}

std::array<float, Robber::kCount> AwayRates(const RobManager& crew) {
    std::array<float, Robber::kCount> rates{};
    for (int i = 0; i < Robber::kCount; ++i) {
        const Robber& r = crew.at(i);
        if (r.hired && !r.inPrison) rates[static_cast<size_t>(i)] = r.goldPerSecond;
    }
    return rates;
}

int64_t SecondsAway(double now, double endTime) {
    const double away = std::trunc(now - endTime);
    if (std::isnan(away)) return 0;
    // Casting a double outside the int64 range is undefined, hence limits just inside 2^63.
    if (away >= 9.2e18) return INT64_MAX;
    if (away <= -9.2e18) return INT64_MIN;
    return static_cast<int64_t>(away);
}

std::string AwayText(int64_t seconds) {
    const int64_t minutes = seconds > 0 ? seconds / 60 : 0;
    char text[40];
    if (minutes < 60)
        std::snprintf(text, sizeof text, "%lldm", static_cast<long long>(minutes));
    else if (minutes < 24 * 60)
        std::snprintf(text, sizeof text, "%lldh %02lldm", static_cast<long long>(minutes / 60),
                      static_cast<long long>(minutes % 60));
    else
        std::snprintf(text, sizeof text, "%lldd %02lldh", static_cast<long long>(minutes / 1440),
                      static_cast<long long>(minutes / 60 % 24));
    return text;
}
