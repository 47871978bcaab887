// The bank-job panel: one row per unlocked robber, hiring and levelling up, the caged rows
// of robbers in prison, and the per-frame button states.
#include <cstdio>
#include <string>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/node/Label.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "game/bridge/GameSharing.h"
#include "game/crew/CrewFeature.h"
#include "game/crew/CrewText.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/Timers.h"
#include "game/state/DataManager.h"
#include "game/state/Income.h"
#include "game/state/Money.h"
#include "game/state/MoneyText.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr int kAchievementWholeCrew = 9;
constexpr const char* kCage = "ui/bankjob/cage.png";

}  // namespace

// Builds the whole panel anew from the robbers' present state: the old countdown and row
// references go first, then each unlocked robber gets a row, and the countdown starts again only
// if one of them is caged. ChangeRobInfo calls it after a hire to bring in the next robber's row.
void CrewFeature::LoadRobberInfo() {
    SceneFrame& f = frame_;
    eng::Context& ctx = f.ctx;
    const int n = robUnlockIndex;
    f.Unschedule(timer::RiotTimeTick);
    // Drops the references to the previous list, so entries from n on are empty and not left over
    // from it.
    rows = {};
    CountPrison(false);  // a term over by now shows no cage
    // The rows below point to these three members, and later calls reuse lvupButton, so they are
    // set before the first row is made.
    hireButton = LocalizedButton(f.language, "bankjob/button_hire");
    lvupButton = LocalizedButton(f.language, "bankjob/button_lvup");
    releaseButton = LocalizedButton(f.language, "bankjob/button_release");
    eng::Node& list = OpenRowList(f, PanelId::BankJob, n);
    bool anyInPrison = false;
    for (int i = 0; i < n; ++i) {
        Robber& r = robber(i);
        RowLook row{.name = r.NameImage(f.language),
                    .level = LevelText(r.level),
                    .rateCaption = "GPS",
                    .rate = DisplayGold(r.goldPerSecond, false),
                    .rateX = 248,
                    .portrait = r.hired ? r.image : r.lockedImage,
                    .cover = {},
                    .button = r.hired ? &lvupButton : &hireButton,
                    .action = [this, i](eng::Node* s) { BuyRobber(s, i, true); },
                    .enabled = r.price <= pGold,
                    .price = "#" + DisplayGold2(r.price, true),
                    .second = NextRateText(r.nextGoldPerSecond)};
        // A prisoner's row starts as the normal one and has only the differing parts replaced: the
        // cage over the portrait, a release button for one gem, and the time left where the next
        // rate would stand. The level and the present rate stay.
        if (r.hired && r.inPrison) {
            anyInPrison = true;
            row.cover = kCage;
            row.button = &releaseButton;
            row.action = [this, i](eng::Node* s) { ReleaseRob(s, i); };
            row.enabled = f.gems > 0;
            row.price = "@1";
            row.second =
                PrisonCountdown(static_cast<double>(r.PrisonSecondsLeft(ctx.clock().now())));
        }
        rows[i] = AddPanelRow(ctx, list, RowOrigin(i, n), std::move(row));
    }
    if (anyInPrison) f.Schedule(timer::PrisonTimeTick, [this](float dt) { PrisonTimeTick(dt); });
    // The tutorial's tapping finger on robber 1's button.
    if (tutorial3.waiting && n > 0) tutorial3.finger = AddFirstRowFinger(ctx, list, rows[0]);
}

// Hires robber i if he is not hired yet, otherwise raises his level; with too little gold neither
// branch runs. The row's button passes refresh as true to have the button states updated at once.
void CrewFeature::BuyRobber(eng::Node* /*sender*/, int i, bool refresh) {
    if (i < 0 || i >= Robber::kCount) return;
    Robber& r = robber(i);
    SceneFrame& f = frame_;
    eng::Store& store = f.ctx.store();
    if (!r.hired && r.basePrice <= pGold) {
        SpendGold(store, r.basePrice);
        f.SaveGold();
        // Opens the next robber's row, up to the last: with 3 rows unlocked, a hire makes it 4.
        // This has to come before ChangeRobInfo, whose rebuild draws robUnlockIndex rows.
        if (robUnlockIndex < Robber::kCount) robUnlockIndex += 1;
        SaveKey(store, key::RobUnlockIndex, robUnlockIndex);
        r.Upgrade();
        // Summed after Upgrade, so that the new robber's income is in the total.
        income_.crewGoldPerSecond = robManager->TotalGoldPerSecond();
        if (robber(Robber::kCount - 1).hired) {
            GameSharing::UnlockAchivement(f.ctx.host(), kAchievementWholeCrew);
        }
        RunRobber(i);
        f.ShowGold();
        // For all but the last robber this replaces the list and with it rows[i], so the row is
        // looked up again on the next call, not kept from before.
        ChangeRobInfo(i, true);
        // The last robber's row is not rebuilt: it becomes a level-up row in place.
        ShowBoughtRow(rows[i], r.image, lvupButton);
        SaveKey(store, key::RobLevel(i + 1), static_cast<int>(r.level));
        if (tutorial3.End()) {
            SaveKey(store, key::isTutorial3, true);
            f.tutorialPending[3] = false;
        }
        f.RemoveAffordableMark(MarkTab::BankJob);
        f.PlayEffect("sound/hire.wav");
    } else if (r.hired && r.price <= pGold) {
        SpendGold(store, r.price);
        f.SaveGold();
        r.Upgrade();
        // The total stays the plain sum, as a restart computes it.
        income_.crewGoldPerSecond = robManager->TotalGoldPerSecond();
        f.ShowGold();
        ChangeRobInfo(i, false);
        SaveKey(store, key::RobLevel(i + 1), static_cast<int>(r.level));
        f.PlayEffect("sound/upgrade.wav");
    }
    if (refresh) RobUIRefrash();
    lastBoughtRob = i;
    // The income figures change at once, not at the next second.
    f.ChangeInfoLabels(income_);
}

// Writes the robber's new figures into his row through weak references, which skips labels that no
// longer exist. With rebuild set, the whole list is then made anew so that the next robber
// appears.
void CrewFeature::ChangeRobInfo(int i, bool rebuild) {
    const Robber& r = robber(i);
    PanelRow& row = rows[i];
    if (auto l = row.level.lock()) l->setString(LevelText(r.level));
    if (auto l = row.rate.lock()) l->setString(DisplayGold(r.goldPerSecond, false));
    if (auto l = row.price.lock()) l->setString("#" + DisplayGold(r.price, true));
    if (auto l = row.second.lock()) l->setString(NextRateText(r.nextGoldPerSecond));
    // The last robber has no successor to show, so his hire leaves the list standing.
    if (rebuild && i + 1 < Robber::kCount) {
        LoadRobberInfo();  // stays where the player was: the scroll handler remembered it
    }
}

void CrewFeature::RobUIRefrash() {
    // Runs every frame: it compares and flips states, and changes a button's picture only
    // when its state changes.
    for (int i = 0; i < robUnlockIndex; ++i) {
        auto button = rows[i].button.lock();
        // No button means the row is not on screen, as when the panel is closed.
        if (!button) continue;
        const Robber& r = robber(i);
        // A button scrolled out of the panel's window is disabled, so it takes no tap where the
        // player cannot see it.
        const bool visible = frame_.panelScrollView->isNodeVisible(button.get());
        if (r.hired && r.inPrison) {
            // A caged robber's button costs a gem, so gold plays no part in its state.
            button->setEnabled(visible && frame_.gems > 0);
        } else {
            RefreshRowButton(*button, r.hired, r.price <= pGold, visible, lvupButton);
        }
    }
}

// Takes one gem, stores and shows the new count, and leaves the release itself to FreeRobber.
void CrewFeature::ReleaseRob(eng::Node* /*sender*/, int i) {
    if (i < 0 || i >= Robber::kCount) return;
    Robber& r = robber(i);
    SceneFrame& f = frame_;
    // Checked again at the tap, so a robber who is already free costs no gem and the count cannot
    // fall below zero.
    if (f.gems <= 0 || !r.inPrison) return;
    f.gems -= 1;
    DataManager::shared().SetGem(f.gems);
    f.ShowGems();
    FreeRobber(i);
    f.PlayEffect("sound/hire.wav");
}

// Starts the hiring lesson. While tutorial3.waiting holds, LoadRobberInfo puts the finger on the
// first row, and a hire in BuyRobber ends the lesson and stores that it is done.
void CrewFeature::ShowTutorial3() {
    tutorial3.Begin(frame_, MarkTab::BankJob);
}
