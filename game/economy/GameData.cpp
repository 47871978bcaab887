#include "game/economy/GameData.h"

#include <climits>
#include <cmath>

namespace {

// Truncation toward zero as the game has always done it, but defined for every float:
// an out-of-range or NaN value would otherwise be undefined behaviour, not a number.
int truncateToInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

namespace GameData {

float upgradeHack(float basePrice, int level) {
    return basePrice * std::pow(1.7f, static_cast<float>(level));
}

float HackGPS(float baseIncome, int level) {
    return static_cast<float>(level) * baseIncome;
}

float upgradeRob(float basePrice, int level) {
    return static_cast<float>(static_cast<double>(basePrice) * (1.0 + 0.4 * level));
}

float RobGPS(float income, int level, float speed) {
    return static_cast<float>(level) * income * speed / 60.0f;
}

float boxMax(float level) {
    return std::pow(10.0f, level) * 100.0f;
}

float boxPrice(float level) {
    return std::pow(10.0f, level) * 1000.0f;
}

int UpgradePrice(float level) {
    return truncateToInt(level * 3.0f);
}

float UpgradeApply(float level) {
    return static_cast<float>(1.0 + 0.2 * level);
}

float RetirePrice(int buildingLevel) {
    return std::pow(static_cast<float>(buildingLevel), 1.5f) * 0.015f;
}

float UpgradeBuild(int buildingLevel) {
    // The exponent is formed in double and rounded to float; the power and its product
    // with 50 are single; the linear term and the sum are double, rounded once at the end.
    const float exponent = static_cast<float>(0.45 * buildingLevel);
    const float growth = 50.0f * std::pow(1.4f, exponent);
    const double linear = 200.0 * (buildingLevel - 1.1);
    return static_cast<float>(growth + linear);
}

int tripsPerHaul(float speed) {
    return truncateToInt(60.0f / speed);
}

}  // namespace GameData
