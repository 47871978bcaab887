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
#include "game/app/SceneFrame.h"
#include "game/app/Timers.h"
#include "game/bridge/GameSharing.h"
#include "game/crew/CrewFeature.h"
#include "game/crew/CrewText.h"
#include "game/state/DataManager.h"
#include "game/state/Income.h"
#include "game/state/Money.h"
#include "game/state/MoneyText.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr eng::Color3 kLevelColor{255, 149, 127};
constexpr eng::Color3 kRateColor{255, 234, 127};
constexpr eng::Color3 kNextRateColor{127, 234, 255};
constexpr int kAchievementWholeCrew = 9;
constexpr const char* kCage = "ui/bankjob/cage.png";

}  // namespace

void CrewFeature::LoadRobberInfo() {
    SceneFrame& f = frame_;
    eng::Context& ctx = f.ctx;
    const int n = robUnlockIndex;
    f.Unschedule(timer::RiotTimeTick);
    f.panelListLayer->removeAllChildren();
    rows = {};
    hireButton = LocalizedButton(f.language, "bankjob/button_hire");
    lvupButton = LocalizedButton(f.language, "bankjob/button_lvup");
    releaseButton = LocalizedButton(f.language, "bankjob/button_release");

    // Read before the content changes size: the view may move its content to fit, and the
    // scroll handler remembers every move.
    const float offset = n <= 3 ? f.NewestRowOffset(n) : f.tabs.Offset(PanelId::BankJob);
    f.panelScrollView->setContentSize({f.visibleWidth, kPanelRowHeight * n + 10});
    f.panelScrollView->setContentOffset({0, offset}, false);
    if (!f.panelScrollView->isTouchEnabled()) f.panelScrollView->setTouchEnabled(true);

    eng::Node& list = *f.panelListLayer;
    bool anyInPrison = false;
    for (int i = 0; i < n; ++i) {
        const Robber& r = robber(i);
        RobRow& row = rows[i];
        // Robber 1 at the top, the newest at the bottom.
        const eng::Vec2 o{6, kPanelRowHeight * (n - 1 - i) + 10};
        row.table = AddRowPicture(ctx, list, "ui/ui_smalltable.png", o, 0, 2);
        AddRowPicture(ctx, list, r.NameImage(f.language), o + eng::Vec2{140, 66}, 1);
        row.level =
            AddRowLabel(ctx, list, LevelText(r.level), o + eng::Vec2{7, 112}, 2, 1.5f, kLevelColor);
        AddRowLabel(ctx, list, "GPS", o + eng::Vec2{144, 22}, 1, 2);
        row.goldPerSecond = AddRowLabel(ctx, list, DisplayGold(r.goldPerSecond, false),
                                        o + eng::Vec2{248, 22}, 1, 2, kRateColor);

        const eng::Vec2 portraitAt = o + eng::Vec2{10, 10};
        const eng::Vec2 buttonAt = o + eng::Vec2{484, 10};
        const eng::Vec2 priceAt = o + eng::Vec2{604, 28};
        const eng::Vec2 secondAt = o + eng::Vec2{604, 62};
        auto buy = [this, i](eng::Node* s) { BuyRobber(s, i, true); };
        eng::Ref<eng::Menu> menu;
        eng::Ref<eng::MenuItemImage> button;
        std::string priceText, secondText;
        if (!r.hired) {
            row.portrait = AddRowPicture(ctx, list, r.lockedImage, portraitAt, 1, 2);
            button = AddRowButton(ctx, list, hireButton, buttonAt, 1, buy, &menu);
            button->setEnabled(r.basePrice <= pGold);
            priceText = "#" + DisplayGold2(r.basePrice, true);
            secondText = NextRateText(r.nextGoldPerSecond);
        } else if (r.inPrison) {
            anyInPrison = true;
            row.portrait = AddRowPicture(ctx, list, r.image, portraitAt, 1, 2);
            row.cage = AddRowPicture(ctx, list, kCage, portraitAt, 2, 2);
            button = AddRowButton(
                ctx, list, releaseButton, buttonAt, 1,
                [this, i](eng::Node* s) { ReleaseRob(s, i); }, &menu);
            button->setEnabled(f.gems > 0);
            priceText = "@1";
            secondText = PrisonCountdown(r.releaseTime - static_cast<int64_t>(ctx.clock().now()));
        } else {
            row.portrait = AddRowPicture(ctx, list, r.image, portraitAt, 1, 2);
            button = AddRowButton(ctx, list, lvupButton, buttonAt, 1, buy, &menu);
            button->setEnabled(r.price <= pGold);
            priceText = "#" + DisplayGold2(r.price, true);
            secondText = NextRateText(r.nextGoldPerSecond);
        }
        row.button = button;
        row.menu = menu;
        row.price =
            AddRowLabel(ctx, list, priceText, priceAt, 2, 1.5f, eng::Color3::White, {0.5f, 0});
        row.second =
            AddRowLabel(ctx, list, secondText, secondAt, 2, 1.5f, kNextRateColor, {0.5f, 0});
    }
    if (anyInPrison) f.Schedule(timer::PrisonTimeTick, [this](float dt) { PrisonTimeTick(dt); });

    if (tutorial3Mark.lock() && n > 0) {
        // The tutorial's tapping finger on robber 1's button.
        const eng::Vec2 at{rows[0].price.lock()->position().x, rows[0].table.lock()->position().y};
        tutorial3Finger = AddTapHint(ctx, list, at);
    }
}

void CrewFeature::BuyRobber(eng::Node* /*sender*/, int i, bool refresh) {
    if (i < 0 || i >= Robber::kCount) return;
    Robber& r = robber(i);
    SceneFrame& f = frame_;
    eng::Store& store = f.ctx.store();
    if (!r.hired && r.basePrice <= pGold) {
        SpendGold(r.basePrice);
        f.SaveGold();
        if (robUnlockIndex < Robber::kCount) robUnlockIndex += 1;
        SaveKey(store, key::RobUnlockIndex, robUnlockIndex);
        r.Upgrade();
        income_.crewGoldPerSecond = robManager->TotalGoldPerSecond();
        if (robber(Robber::kCount - 1).hired) {
            GameSharing::UnlockAchivement(f.ctx.host(), kAchievementWholeCrew);
        }
        RunRobber(i);
        f.ShowGold();
        ChangeRobInfo(i, true);
        RobRow& row = rows[i];
        if (auto portrait = row.portrait.lock()) portrait->setTexture(r.image);
        if (auto button = row.button.lock()) {
            // The last robber's row is not rebuilt: it becomes a level-up row in place.
            button->setSelectedImage(lvupButton.pressed);
            button->setDisabledImage(lvupButton.disabled);
        }
        SaveKey(store, key::RobLevel(i + 1), static_cast<int>(r.level));
        if (auto mark = tutorial3Mark.lock()) {
            mark->removeFromParent();
            tutorial3Mark.reset();
            if (auto finger = tutorial3Finger.lock()) finger->removeFromParent();
            tutorial3Finger.reset();
            SaveKey(store, key::isTutorial3, true);
        }
        f.RemoveAffordableMark(MarkTab::BankJob);
        f.PlayEffect("sound/hire.wav");
    } else if (r.hired && r.price <= pGold) {
        SpendGold(r.price);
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

void CrewFeature::ChangeRobInfo(int i, bool rebuild) {
    const Robber& r = robber(i);
    RobRow& row = rows[i];
    if (auto l = row.level.lock()) l->setString(LevelText(r.level));
    if (auto l = row.goldPerSecond.lock()) l->setString(DisplayGold(r.goldPerSecond, false));
    if (auto l = row.price.lock()) l->setString("#" + DisplayGold(r.price, true));
    if (auto l = row.second.lock()) l->setString(NextRateText(r.nextGoldPerSecond));
    if (rebuild && i + 1 < Robber::kCount) {
        LoadRobberInfo();  // stays where the player was: the scroll handler remembered it
    }
}

void CrewFeature::RobUIRefrash() {
    // Runs every frame: it compares and flips states, and changes a button's picture only
    // when its state changes.
    for (int i = 0; i < robUnlockIndex; ++i) {
        auto button = rows[i].button.lock();
        if (!button) continue;
        const Robber& r = robber(i);
        const bool visible = frame_.panelScrollView->isNodeVisible(button.get());
        if (!r.hired) {
            button->setEnabled(visible && r.basePrice <= pGold);
        } else if (r.inPrison) {
            button->setEnabled(visible && frame_.gems > 0);
        } else {
            ShowLevelUpButton(*button, lvupButton, r.price <= pGold, visible);
        }
    }
}

void CrewFeature::ReleaseRob(eng::Node* /*sender*/, int i) {
    if (i < 0 || i >= Robber::kCount) return;
    Robber& r = robber(i);
    SceneFrame& f = frame_;
    if (f.gems <= 0 || !r.inPrison) return;
    f.gems -= 1;
    DataManager::shared().SetGem(f.gems);
    f.ShowGems();
    FreeRobber(i);
    f.PlayEffect("sound/hire.wav");
}
