/*
 * Fills the table of gold packs and turns the raw incomes into each pack's gold. The shop panel
 * passes the result of ShopBaseIncome to PackAmounts, and nothing is remembered between calls.
 */
#include "game/etc/Shop.h"

#include <algorithm>

#include "game/crew/RobManager.h"
#include "game/hacking/HackManager.h"

namespace {

// The picture `name` in each language's folder.
std::array<std::string, 3> InEveryLanguage(const std::string& name) {
    // The order must match the values of Language, because the shop picks a picture by casting the
    // language to an index.
    return {LocalizedPath(Language::English, name), LocalizedPath(Language::Korean, name),
            LocalizedPath(Language::Japanese, name)};
}

}  // namespace

EtcInfo::EtcInfo() {
    constexpr int kGems[kPacks] = {10, 100, 1000};
    // Bigger packs give more for each gem: 200 / 10 = 20, 3000 / 100 = 30 and 50000 / 1000 = 50
    // times the base income.
    constexpr float kFactors[kPacks] = {200, 3000, 50000};
    for (int i = 0; i < kPacks; ++i) {
        ShopEntry& e = entries_[static_cast<size_t>(i)];
        // A bigger haul drawn for each bigger pack.
        e.icon = i == 0 ? "ui/etc/gold.png" : "ui/etc/gold_" + std::to_string(i + 1) + ".png";
        e.name = InEveryLanguage("etc/etcname_gold.png");
        e.button = InEveryLanguage("hacking/button_buy.png");
        e.buttonDown = InEveryLanguage("hacking/button_buy_pushed.png");
        e.buttonOff = InEveryLanguage("hacking/button_buy_nem.png");
        e.gems = kGems[i];
        e.priceText = "@" + std::to_string(kGems[i]);
        e.goldFactor = kFactors[i];
    }
}

float ShopBaseIncome(const HackManager& pcs, int hackUnlockIndex, const RobManager& crew,
                     int robUnlockIndex) {
    float taps = 0;
    for (int i = 0; i < std::min(hackUnlockIndex, Hacking::kCount); ++i) taps += pcs.at(i).income;
    float robbers = 0;
    for (int i = 0; i < std::min(robUnlockIndex, Robber::kCount); ++i) {
        robbers += crew.at(i).goldPerSecond;
    }
    return 3 * taps + robbers;
}

std::array<float, EtcInfo::kPacks> PackAmounts(const EtcInfo& shop, float baseIncome) {
    std::array<float, EtcInfo::kPacks> amounts{};
    // With tap incomes of 10 and robbers of 5 in all, the base is 3 x 10 + 5 = 35 and the smallest
    // pack holds 35 x 200 = 7000.
    for (int i = 0; i < EtcInfo::kPacks; ++i) amounts[i] = baseIncome * shop.at(i).goldFactor;
    return amounts;
}
