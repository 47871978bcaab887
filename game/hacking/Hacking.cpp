#include "game/hacking/Hacking.h"

#include "game/economy/GameData.h"
#include "game/frame/NumberedPath.h"

void Hacking::CreateHack(int n) {
    level = 0;
    if (n < 1 || n > kCount) return;
    number = n;
    image = NumberedPath("ui/hacking/pc_%02d.png", n);
    lockedImage = NumberedPath("ui/hacking/pc_%02d_locked.png", n);
    basePrice = g_HackingData[n - 1].price;
    price = basePrice;
    baseIncome = g_HackingData[n - 1].income;
    income = 0;
}

void Hacking::Upgrade() {
    SetLevel(level + 1);
}

void Hacking::SetLevel(int levels) {
    // Both formulas depend on the level alone, so the last of n Upgrade() calls decides
    // the result and it can be computed at once.
    if (levels <= 0) {
        level = 0;
        income = 0;
        price = basePrice;
        return;
    }
    level = levels;
    income = GameData::HackGPS(baseIncome, level);
    price = GameData::upgradeHack(basePrice, level);
    bought = true;
    notified = true;
}

std::string Hacking::NameImage(Language lang) const {
    return LocalizedPath(lang, NumberedPath("hacking/pcname_%02d.png", number));
}
