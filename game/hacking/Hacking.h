#pragma once
// One hacking PC. Its level only grows; each level adds the PC's base income to the tap
// income and multiplies the next price by 1.7 (GameData::HackGPS, GameData::upgradeHack).
#include <string>

#include "game/frame/Language.h"

class Hacking {
  public:
    static constexpr int kCount = 20;  // PCs are numbered 1..kCount

    std::string image;        // ui/hacking/pc_NN.png
    std::string lockedImage;  // ui/hacking/pc_NN_locked.png
    int number = 0;           // 1..20
    int level = 0;            // purchases made; 0 = not bought
    bool bought = false;
    bool notified = false;  // bought, or its attention mark has been shown
    float basePrice = 0;    // price of the first purchase
    float income = 0;       // tap income of this PC now
    float baseIncome = 0;   // tap income each level adds
    float price = 0;        // price of the next purchase

    // Back to unbought: level 0, pictures, prices and base income from the table, income 0.
    // A number outside 1..20 only zeroes the level. Leaves `bought` and `notified` alone.
    void CreateHack(int number);

    // One purchase. The caller pays and keeps the scene's tap-income total in step.
    void Upgrade();

    // The state `levels` Upgrade() calls leave a freshly created PC in, bit for bit, at a
    // cost that does not depend on the level (loading a save). levels <= 0 leaves the PC
    // unbought (level 0, income 0, base price), flags untouched as CreateHack does.
    void SetLevel(int levels);

    // The name picture for the player's language: <folder>/hacking/pcname_NN.png.
    std::string NameImage(Language lang) const;
};
