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
#include "game/app/SceneFrame.h"
#include "game/app/Timers.h"
#include "game/bridge/GameSharing.h"
#include "game/hacking/HackingFeature.h"
#include "game/state/Income.h"
#include "game/state/Money.h"
#include "game/state/MoneyText.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr eng::Color3 kLevelColor{255, 149, 127};
constexpr eng::Color3 kIncomeColor{255, 234, 127};
constexpr eng::Color3 kIncreaseColor{127, 234, 255};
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
    f.panelListLayer->removeAllChildren();
    rows = {};
    buyButton = LocalizedButton(f.language, "hacking/button_buy");
    upgradeButton = LocalizedButton(f.language, "hacking/button_upgrade");

    // Read before the content changes size: the view may move its content to fit, and the
    // scroll handler remembers every move.
    const float offset =
        unlocked < 4 ? f.NewestRowOffset(unlocked) : f.tabs.Offset(PanelId::Hacking);
    f.panelScrollView->setContentSize({f.visibleWidth, (unlocked - 1) * kPanelRowHeight + 160});
    f.panelScrollView->setContentOffset({0, offset}, false);
    f.panelScrollView->setTouchEnabled(true);

    eng::Node& list = *f.panelListLayer;
    for (int i = 0; i < unlocked; ++i) {
        const Hacking& pc = hackManager.at(i);
        HackRow& row = rows[i];
        // PC 1 at the top, the newest at the bottom.
        const eng::Vec2 r{6, (unlocked - 1) * kPanelRowHeight + 10 - kPanelRowHeight * i};
        row.background = AddRowPicture(ctx, list, "ui/ui_smalltable.png", r, 0, 2);
        AddRowPicture(ctx, list, pc.NameImage(f.language), r + eng::Vec2{140, 66}, 1);
        row.level = AddRowLabel(ctx, list, std::to_string(pc.level), r + eng::Vec2{7, 112}, 2, 1.5f,
                                kLevelColor);
        AddRowLabel(ctx, list, "Tap", r + eng::Vec2{144, 22}, 1, 2);
        row.income = AddRowLabel(ctx, list, Plus(DisplayGold(pc.income, true)),
                                 r + eng::Vec2{236, 22}, 1, 2, kIncomeColor);
        // Locked or not, the picture is drawn at the same scale: buying only swaps it.
        row.picture = AddRowPicture(ctx, list, pc.bought ? pc.image : pc.lockedImage,
                                    r + eng::Vec2{10, 10}, 1, 2);
        eng::Ref<eng::Menu> menu;
        auto button = AddRowButton(
            ctx, list, pc.bought ? upgradeButton : buyButton, r + eng::Vec2{484, 10}, 1,
            [this, i](eng::Node* s) { BuyHack(s, i, true); }, &menu);
        button->setEnabled((pc.bought ? pc.price : pc.basePrice) <= pGold);
        row.button = button;
        row.menu = menu;
        row.price = AddRowLabel(ctx, list, Coin(DisplayGold2(pc.price, true)),
                                r + eng::Vec2{604, 28}, 2, 1.5f, eng::Color3::White, {0.5f, 0});
        row.increase = AddRowLabel(ctx, list, Plus(DisplayGold(pc.baseIncome, true)),
                                   r + eng::Vec2{604, 62}, 2, 1.5f, kIncreaseColor, {0.5f, 0});
    }

    if (tutorial2Mark.lock()) {
        // The tutorial's tapping finger on PC 1's button.
        const eng::Vec2 at{rows[0].price.lock()->position().x,
                           rows[0].background.lock()->position().y};
        tutorial2Finger = AddTapHint(ctx, list, at);
    }
}

void HackingFeature::BuyHack(eng::Node* /*sender*/, int i, bool refresh) {
    if (i < 0 || i >= Hacking::kCount) return;
    Hacking& pc = hackManager.at(i);
    SceneFrame& f = frame_;
    eng::Store& store = f.ctx.store();
    if (pc.bought) {
        if (pc.price <= pGold) {
            SpendGold(pc.price);
            f.SaveGold();
            lastBoughtHack = i;
            income_.tapIncomeTotal -= pc.income;
            pc.Upgrade();
            income_.tapIncomeTotal += pc.income;
            f.ShowGold();
            ChangeHackInfo(i, false);
            SaveKey(store, key::HackLevel(i + 1), pc.level);
            if (auto mark = tutorial2Mark.lock()) {
                mark->removeFromParent();
                tutorial2Mark.reset();
                if (auto finger = tutorial2Finger.lock()) finger->removeFromParent();
                tutorial2Finger.reset();
                SaveKey(store, key::isTutorial2, true);
            }
            f.PlayEffect("sound/upgrade.wav");
        }
    } else if (pc.basePrice <= pGold) {
        SpendGold(pc.basePrice);
        f.SaveGold();
        lastBoughtHack = i;
        if (hackUnlockIndex < Hacking::kCount) hackUnlockIndex += 1;
        SaveKey(store, key::HackUnlockIndex, hackUnlockIndex);
        pc.Upgrade();
        income_.tapIncomeTotal += pc.income;
        if (pc.number == Hacking::kCount)
            GameSharing::UnlockAchivement(f.ctx.host(), kAchievementAllPcs);
        f.ShowGold();
        ChangeHackInfo(i, true);
        if (auto picture = rows[i].picture.lock()) picture->setTexture(pc.image);
        if (auto button = rows[i].button.lock()) {
            // The last PC's row is not rebuilt: it becomes an upgrade row in place.
            button->setSelectedImage(upgradeButton.pressed);
            button->setDisabledImage(upgradeButton.disabled);
        }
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

void HackingFeature::ChangeHackInfo(int i, bool firstPurchase) {
    const Hacking& pc = hackManager.at(i);
    HackRow& row = rows[i];
    if (auto l = row.level.lock()) l->setString(std::to_string(pc.level));
    if (auto l = row.income.lock()) l->setString(Plus(DisplayGold(pc.income, true)));
    if (auto l = row.price.lock()) l->setString(Coin(DisplayGold(pc.price, true)));
    if (auto l = row.increase.lock()) l->setString(Plus(DisplayGold(pc.baseIncome, true)));
    if (firstPurchase && i + 1 < Hacking::kCount) {
        LoadHackInfo();  // stays where the player was: the scroll handler remembered it
    }
}

void HackingFeature::HackUIRefrash() {
    // Runs every frame: it compares and flips states, and changes a button's picture only
    // when its state changes.
    const ButtonPictures& upgrade = upgradeButton;
    const int unlocked = hackUnlockIndex;
    for (int i = 0; i < unlocked; ++i) {
        auto button = rows[i].button.lock();
        if (!button) continue;
        const Hacking& pc = hackManager.at(i);
        const bool visible = frame_.panelScrollView->isNodeVisible(button.get());
        if (!pc.bought) {
            button->setEnabled(visible && pc.basePrice <= pGold);
            continue;
        }
        ShowLevelUpButton(*button, upgrade, pc.price <= pGold, visible);
    }
}
