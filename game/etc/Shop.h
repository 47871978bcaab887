#pragma once
// The shop's catalogue (EtcInfo) and the size of its gold packs. The packs follow the
// player's income at the moment the list is built: base income x the pack's factor.
#include <array>
#include <string>

#include "game/frame/Language.h"

class HackManager;
class RobManager;

// One entry of the shop: its pictures per language and its price.
struct ShopEntry {
    std::string icon;                       // the same in every language
    std::array<std::string, 3> name;        // by Language: English, Korean, Japanese
    std::array<std::string, 3> button;      // buy button, normal
    std::array<std::string, 3> buttonDown;  // buy button, pressed
    std::array<std::string, 3> buttonOff;   // buy button, disabled
    std::string priceText;                  // "@10": the font draws "@" as a gem
    int gems = 0;                           // price
    float goldFactor = 0;                   // pack gold = base income x this
};

class EtcInfo {
  public:
    static constexpr int kPacks = 3;

    // Fills the catalogue: three gold packs for 10, 100 and 1000 gems.
    EtcInfo();

    const ShopEntry& at(int index) const { return entries_.at(static_cast<size_t>(index)); }
    int size() const { return kPacks; }

  private:
    std::array<ShopEntry, kPacks> entries_;
};

// 3 x the tap incomes of the PCs shown (indices 0 .. hackUnlockIndex - 1) + the gold per
// second of the robbers shown (0 .. robUnlockIndex - 1): raw figures, without the
// permanent doublers, riot, night or company multipliers. Indices beyond the tables
// count as the whole table.
float ShopBaseIncome(const HackManager& pcs, int hackUnlockIndex, const RobManager& crew,
                     int robUnlockIndex);

// The three packs' gold for a base income.
std::array<float, EtcInfo::kPacks> PackAmounts(const EtcInfo& shop, float baseIncome);
