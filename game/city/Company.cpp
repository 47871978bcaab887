/*
 * Holds the arithmetic and the texts of the building and of its upgrade, without touching the
 * scene, the store or the player's money. The building keeps a level together with the threshold
 * derived from it, and the two change together in the constructor, Tick and Reset. The upgrade
 * keeps only its level; price, multiplier, labels and achievement are worked out from it at each
 * call, so the caller charges the gems and raises the level.
 */
#include "game/city/Company.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "game/economy/GameData.h"

namespace {

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

int CompanyLook(int buildingLevel) {
    return std::min(buildingLevel, 5);
}

std::string CompanyPicture(int look, bool night, bool back) {
    return std::string("bg/") + (night ? "ncompany" : "company") + std::to_string(look) +
           (back ? "_2.png" : "_1.png");
}

std::string FloorLabelText(int buildingLevel) {
    static constexpr const char* kSuffixes[] = {"K", "M", "B", "KB", "MB", "BB"};
    float v = static_cast<float>(buildingLevel);
    const char* suffix = "";
    for (const char* next : kSuffixes) {
        // Level 1500 is divided once and gives " 1.50Kf"; level 999 stays undivided and gives
        // "999f".
        if (!(v >= 1000)) break;
        v /= 1000;
        suffix = next;
    }
    const char* format = *suffix ? "%5.2f" : "%3.f";
    return Format(format, v) + suffix + "f";
}

std::string StartFloorLabelText(int buildingLevel) {
    return std::to_string(buildingLevel) + "f";
}

CompanyBuilding::CompanyBuilding(int level) : level_(level < 1 ? 1 : level) {
    threshold_ = GameData::UpgradeBuild(level_);
}

bool CompanyBuilding::Tick(float totalGold) {
    // The negated comparison also refuses a total that is not a number, and the INT_MAX test keeps
    // the increment from overflowing.
    if (!(threshold_ <= totalGold) || level_ == INT_MAX) return false;
    level_ += 1;
    threshold_ = GameData::UpgradeBuild(level_);
    return true;
}

void CompanyBuilding::Reset() {
    level_ = 1;
    float growth = 1.0f;
    for (int i = 0; i < 8; ++i) growth *= static_cast<float>(level_ + 2);
    threshold_ = static_cast<float>(growth * 0.015);
}

// Exact matches are enough because Tick adds one floor at a time and so cannot jump over a
// milestone.
int FloorAchievement(int buildingLevel) {
    switch (buildingLevel) {
        case 5:
            return 1;
        case 10:
            return 2;
        case 100:
            return 3;
        case 1000:
            return 4;
        case 10000:
            return 5;
        default:
            return 0;
    }
}

int CompanyUpgrade::CheckedLevel(int stored) {
    return stored < 0 ? 0 : stored;
}

int CompanyUpgrade::Price() const {
    return GameData::UpgradePrice(static_cast<float>(level));
}

float CompanyUpgrade::Multiplier() const {
    return GameData::UpgradeApply(static_cast<float>(level));
}

bool CompanyUpgrade::CanGrow() const {
    return level < INT_MAX;
}

std::string CompanyUpgrade::CurrentText() const {
    return Format("%3.1f", level * 0.2 + 1.0);
}

std::string CompanyUpgrade::PriceText() const {
    return "@" + std::to_string(Price());
}

std::string CompanyUpgrade::NextText() const {
    // The level becomes a double before 1 is added, so the sum cannot overflow an int; level 2
    // gives "X 1.6".
    return "X " + Format("%3.1f", (static_cast<double>(level) + 1) * 0.2 + 1.0);
}

int CompanyUpgrade::Achievement() const {
    if (level == 3) return 10;
    if (level == 10) return 11;
    return 0;
}
