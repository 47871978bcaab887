// The PCs at start-up and after a retirement, and the mark that says the next one can be
// bought.
#include "engine/app/Context.h"
#include "engine/store/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "game/frame/SceneFrame.h"
#include "game/hacking/HackSave.h"
#include "game/hacking/HackingFeature.h"
#include "game/state/Income.h"
#include "game/state/Money.h"
#include "game/state/StoredKeys.h"

// Hack_Check marks a store that has been started before. Without it PC 1 is bought through
// Upgrade, which takes no gold, and two rows show: the bought PC and the next one.
void HackingFeature::LoadHacking() {
    eng::Store& store = frame_.ctx.store();
    hackManager = HackManager();
    hackManager.AllCreate();
    if (!LoadKey(store, key::Hack_Check)) {
        SaveKey(store, key::Hack_Check, true);
        Hacking& first = hackManager.at(0);
        first.Upgrade();
        hackUnlockIndex = 2;
        SaveKey(store, key::HackUnlockIndex, 2);
        SaveKey(store, key::HackLevel(1), first.level);
        income_.tapIncomeTotal = first.income;
    } else {
        LoadHack();
        hackUnlockIndex = hackManager.CheckedUnlockIndex(LoadKey(store, key::HackUnlockIndex));
    }
}

void HackingFeature::LoadHack() {
    // Assigned, not added, so loading again cannot count the same PCs twice.
    income_.tapIncomeTotal = LoadHackLevels(frame_.ctx.store(), hackManager);
}

void HackingFeature::SaveHack() {
    SaveHackForRetirement(frame_.ctx.store(), hackUnlockIndex);
}

void HackingFeature::ResetForRetirement() {
    // A new manager is needed because CreateHack leaves `bought` and `notified` as they were.
    hackManager = HackManager();
    hackManager.AllCreate();
    Hacking& first = hackManager.at(0);
    first.Upgrade();
    // Set before SaveHack, which stores this value.
    hackUnlockIndex = 2;
    lastBoughtHack = 0;
    rows = {};
    SaveHack();
    income_.tapIncomeTotal = first.income;
}

// A row whose button no longer exists counts as not held.
bool HackingFeature::Held(int row) const {
    auto button = rows.at(static_cast<size_t>(row)).button.lock();
    return button && button->isSelected();
}

void HackingFeature::UpdateAffordableMark() {
    // The last row is the next PC to buy: with 2 rows that is index 1, PC 2. Once all 20 are
    // bought it is a bought PC, and the check below ends the call.
    const int next = hackUnlockIndex - 1;
    if (next < 0 || next >= Hacking::kCount) return;
    Hacking& pc = hackManager.at(next);
    if (pc.bought) return;
    frame_.UpdateAffordableMark(pc.notified, pc.basePrice <= pGold, MarkTab::Hacking,
                                tutorial2.mark);
}
