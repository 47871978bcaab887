// The hacking panel: one row per unlocked PC, buying and upgrading, the per-frame button
// states.
#include <string>

#include "engine/app/Context.h"
#include "engine/node/Label.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "game/bridge/GameSharing.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/Tabs.h"
#include "game/frame/Timers.h"
#include "game/hacking/HackingFeature.h"
#include "game/state/Income.h"
#include "game/state/Money.h"
#include "game/state/MoneyText.h"
#include "game/state/StoredKeys.h"

namespace {

// Builds the hacking panel and handles its purchases. LoadHackInfo makes a row for each unlocked
// PC and keeps weak references to its parts in rows; BuyHack changes the gold, the PC and the tap
// income, then has ChangeHackInfo rewrite the labels or rebuild the list. HackUIRefrash keeps the
// buttons in step with the gold between purchases. The PCs hold the state, and the rows only show
// it.
constexpr int kAchievementAllPcs = 8;

std::string Plus(const std::string& amount) {
    return "+" + amount;
}
std::string Coin(const std::string& amount) {
    return "#" + amount;
}

}  // namespace

void HackingFeature::LoadHackInfo() {
    SceneFrame& f = frame_;
    eng::Context& ctx = f.ctx;
    const int unlocked = hackUnlockIndex;
    f.Unschedule(timer::PrisonTimeTick);
    f.Unschedule(timer::RiotTimeTick);
    // Drops the references into the previous list before the new rows are filled in, so entries
    // past the unlocked count stay empty.
    rows = {};
    buyButton = LocalizedButton(f.language, "hacking/button_buy");
    upgradeButton = LocalizedButton(f.language, "hacking/button_upgrade");
    eng::Node& list = OpenRowList(f, PanelId::Hacking, unlocked);
    for (int i = 0; i < unlocked; ++i) {
        const Hacking& pc = hackManager.at(i);
        rows[i] = AddPanelRow(ctx, list, RowOrigin(i, unlocked),
                              {.name = pc.NameImage(f.language),
                               .level = std::to_string(pc.level),
                               .rateCaption = "Tap",
                               .rate = Plus(DisplayGold(pc.income, true)),
                               .rateX = 236,
                               .portrait = pc.bought ? pc.image : pc.lockedImage,
                               .cover = {},
                               .button = pc.bought ? &upgradeButton : &buyButton,
                               .action = [this, i](eng::Node* s) { BuyHack(s, i, true); },
                               .enabled = (pc.bought ? pc.price : pc.basePrice) <= pGold,
                               .price = Coin(DisplayGold2(pc.price, true)),
                               .second = Plus(DisplayGold(pc.baseIncome, true))});
    }
    // The tutorial's tapping finger on PC 1's button.
    if (tutorial2.waiting) tutorial2.finger = AddFirstRowFinger(ctx, list, rows[0]);
}

// Upgrades an owned PC or buys a new one; an index outside 0 to 19 is ignored. With too little
// gold nothing is bought, but the refresh, the labels and the saving at the end still run.
void HackingFeature::BuyHack(eng::Node* /*sender*/, int i, bool refresh) {
    if (i < 0 || i >= Hacking::kCount) return;
    Hacking& pc = hackManager.at(i);
    SceneFrame& f = frame_;
    eng::Store& store = f.ctx.store();
    if (pc.bought) {
        if (pc.price <= pGold) {
            SpendGold(store, pc.price);
            f.SaveGold();
            lastBoughtHack = i;
            // Swaps this PC's share of the running total. With a total of 100 and an income rising
            // from 10 to 12, it goes to 90 and then to 102. The old income has to come off before
            // Upgrade changes it.
            income_.tapIncomeTotal -= pc.income;
            pc.Upgrade();
            income_.tapIncomeTotal += pc.income;
            f.ShowGold();
            ChangeHackInfo(i, false);
            SaveKey(store, key::HackLevel(i + 1), pc.level);
            // Only an upgrade ends step 2, and any PC's will do; a first purchase does not.
            if (tutorial2.End()) {
                SaveKey(store, key::isTutorial2, true);
                f.tutorialPending[2] = false;
            }
            f.PlayEffect("sound/upgrade.wav");
        }
    } else if (pc.basePrice <= pGold) {
        SpendGold(store, pc.basePrice);
        f.SaveGold();
        lastBoughtHack = i;
        // Each first purchase opens one more row, up to twenty: with 3 rows showing, it becomes 4.
        // This must precede ChangeHackInfo, whose rebuild reads the new count.
        if (hackUnlockIndex < Hacking::kCount) hackUnlockIndex += 1;
        SaveKey(store, key::HackUnlockIndex, hackUnlockIndex);
        pc.Upgrade();
        // Nothing is taken off first, unlike in an upgrade: a PC not yet bought has no share in
        // the total.
        income_.tapIncomeTotal += pc.income;
        if (pc.number == Hacking::kCount)
            GameSharing::UnlockAchivement(f.ctx.host(), kAchievementAllPcs);
        f.ShowGold();
        ChangeHackInfo(i, true);
        // The last PC's row is not rebuilt: it becomes an upgrade row in place.
        ShowBoughtRow(rows[i], pc.image, upgradeButton);
        SaveKey(store, key::HackLevel(i + 1), pc.level);
        f.RemoveAffordableMark(MarkTab::Hacking);
        f.PlayEffect("sound/hire.wav");
    }
    if (refresh) HackUIRefrash();

    // The income figures change at once, not at the next second.
    f.ChangeInfoLabels(income_);
    f.tabs.RenewHelpCaption(PanelId::Hacking);
    SaveKey(store, key::HackTotalGPS, income_.ShownTapIncome(hackManager.TotalIncome()));
    store.flush();
}

// Labels that no longer exist are skipped. After a first purchase the whole list is rebuilt to
// make room for the new row, except for PC 20, which has none after it.
void HackingFeature::ChangeHackInfo(int i, bool firstPurchase) {
    const Hacking& pc = hackManager.at(i);
    PanelRow& row = rows[i];
    if (auto l = row.level.lock()) l->setString(std::to_string(pc.level));
    if (auto l = row.rate.lock()) l->setString(Plus(DisplayGold(pc.income, true)));
    if (auto l = row.price.lock()) l->setString(Coin(DisplayGold(pc.price, true)));
    if (auto l = row.second.lock()) l->setString(Plus(DisplayGold(pc.baseIncome, true)));
    if (firstPurchase && i + 1 < Hacking::kCount) {
        LoadHackInfo();  // stays where the player was: the scroll handler remembered it
    }
}

void HackingFeature::HackUIRefrash() {
    // Runs every frame: it compares and flips states, and changes a button's picture only
    // when its state changes.
    for (int i = 0; i < hackUnlockIndex; ++i) {
        // A row whose button is gone is passed over before the scroll view is asked about it.
        auto button = rows[i].button.lock();
        if (!button) continue;
        const Hacking& pc = hackManager.at(i);
        const bool visible = frame_.panelScrollView->isNodeVisible(button.get());
        RefreshRowButton(*button, pc.bought, (pc.bought ? pc.price : pc.basePrice) <= pGold,
                         visible, upgradeButton);
    }
}

// The finger is not made here: LoadHackInfo adds it when it builds the rows while the step is
// waiting.
void HackingFeature::ShowTutorial2() {
    tutorial2.Begin(frame_, MarkTab::Hacking);
}
