// The hacking panel: one row per unlocked PC, buying and upgrading, the per-frame button
// states.
#include <string>

#include "engine/app/Context.h"
#include "engine/node/Label.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "game/app/GameScene.h"
#include "game/bridge/GameSharing.h"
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

void GameScene::LoadHackInfo() {
    const int unlocked = hacking.hackUnlockIndex;
    unschedule("PrisonTimeTick");
    unschedule("RiotTimeTick");
    panelListLayer->removeAllChildren();
    hacking.rows = {};
    hacking.buyButton = LocalizedButton(language, "hacking/button_buy");
    hacking.upgradeButton = LocalizedButton(language, "hacking/button_upgrade");

    // Read before the content changes size: the view may move its content to fit, and the
    // scroll handler remembers every move.
    const float offset = unlocked < 4 ? NewestRowOffset(unlocked) : panelOffsets[0];
    panelScrollView->setContentSize({visibleWidth, (unlocked - 1) * kPanelRowHeight + 160});
    panelScrollView->setContentOffset({0, offset}, false);
    panelScrollView->setTouchEnabled(true);

    eng::Node& list = *panelListLayer;
    for (int i = 0; i < unlocked; ++i) {
        const Hacking& pc = hacking.hackManager.at(i);
        HackRow& row = hacking.rows[i];
        // PC 1 at the top, the newest at the bottom.
        const eng::Vec2 r{6, (unlocked - 1) * kPanelRowHeight + 10 - kPanelRowHeight * i};
        row.background = AddRowPicture(ctx, list, "ui/ui_smalltable.png", r, 0, 2);
        AddRowPicture(ctx, list, pc.NameImage(language), r + eng::Vec2{140, 66}, 1);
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
            ctx, list, pc.bought ? hacking.upgradeButton : hacking.buyButton,
            r + eng::Vec2{484, 10}, 1, [this, i](eng::Node* s) { BuyHack(s, i, true); }, &menu);
        button->setEnabled((pc.bought ? pc.price : pc.basePrice) <= pGold);
        row.button = button;
        row.menu = menu;
        row.price = AddRowLabel(ctx, list, Coin(DisplayGold2(pc.price, true)),
                                r + eng::Vec2{604, 28}, 2, 1.5f, eng::Color3::White, {0.5f, 0});
        row.increase = AddRowLabel(ctx, list, Plus(DisplayGold(pc.baseIncome, true)),
                                   r + eng::Vec2{604, 62}, 2, 1.5f, kIncreaseColor, {0.5f, 0});
    }

    if (hacking.tutorial2Mark.lock()) {
        // The tutorial's tapping finger on PC 1's button.
        const eng::Vec2 at{hacking.rows[0].price.lock()->position().x,
                           hacking.rows[0].background.lock()->position().y};
        auto finger = AddTapHint(ctx, list, at);
        hacking.tutorial2Finger = finger;
        finger->scheduleOnce(
            "ChangeTuto2Img", [this](float) { ChangeTuto2Img(); }, 0.2f);
    }
    panelOpen = true;
}

void GameScene::ChangeTuto2Img() {
    if (auto finger = hacking.tutorial2Finger.lock()) {
        finger->setTexture("ui/tutorial/tstap2.png");
        finger->scheduleOnce(
            "ChangeTuto2Img2", [this](float) { ChangeTuto2Img2(); }, 0.2f);
    }
}

void GameScene::ChangeTuto2Img2() {
    if (auto finger = hacking.tutorial2Finger.lock()) {
        finger->setTexture("ui/tutorial/tstap1.png");
        finger->scheduleOnce(
            "ChangeTuto2Img", [this](float) { ChangeTuto2Img(); }, 0.2f);
    }
}

void GameScene::BuyHack(eng::Node* /*sender*/, int i, bool refresh) {
    if (i < 0 || i >= Hacking::kCount) return;
    Hacking& pc = hacking.hackManager.at(i);
    eng::Store& store = ctx.store();
    if (pc.bought) {
        if (pc.price <= pGold) {
            SpendGold(pc.price);
            SaveGold();
            hacking.lastBoughtHack = i;
            tapIncomeTotal -= pc.income;
            pc.Upgrade();
            tapIncomeTotal += pc.income;
            ShowGold();
            ChangeHackInfo(i, false);
            SaveKey(store, key::HackLevel(i + 1), pc.level);
            if (auto mark = hacking.tutorial2Mark.lock()) {
                mark->removeFromParent();
                hacking.tutorial2Mark.reset();
                if (auto finger = hacking.tutorial2Finger.lock()) finger->removeFromParent();
                hacking.tutorial2Finger.reset();
                SaveKey(store, key::isTutorial2, true);
            }
            PlayEffect("sound/upgrade.wav");
        }
    } else if (pc.basePrice <= pGold) {
        SpendGold(pc.basePrice);
        SaveGold();
        hacking.lastBoughtHack = i;
        if (hacking.hackUnlockIndex < Hacking::kCount) hacking.hackUnlockIndex += 1;
        SaveKey(store, key::HackUnlockIndex, hacking.hackUnlockIndex);
        pc.Upgrade();
        tapIncomeTotal += pc.income;
        if (pc.number == Hacking::kCount)
            GameSharing::UnlockAchivement(ctx.host(), kAchievementAllPcs);
        ShowGold();
        ChangeHackInfo(i, true);
        if (auto picture = hacking.rows[i].picture.lock()) picture->setTexture(pc.image);
        if (auto button = hacking.rows[i].button.lock()) {
            // The last PC's row is not rebuilt: it becomes an upgrade row in place.
            button->setSelectedImage(hacking.upgradeButton.pressed);
            button->setDisabledImage(hacking.upgradeButton.disabled);
        }
        SaveKey(store, key::HackLevel(i + 1), pc.level);
        RemoveAffordableMark(MarkTab::Hacking);
        PlayEffect("sound/hire.wav");
    }
    if (refresh) HackUIRefrash();

    // The income figures change at once, not at the next second.
    ChangeInfoLabels();
    if (helpCaption && openPanel == 0) helpCaption->setString(HackHelpText());
    float figure = hacking.hackManager.TotalIncome() * 2;
    if (riotOn) figure = figure * 2;
    SaveKey(store, key::HackTotalGPS, figure * companyIncomeMultiplier);
    store.flush();
}

void GameScene::ChangeHackInfo(int i, bool firstPurchase) {
    const Hacking& pc = hacking.hackManager.at(i);
    HackRow& row = hacking.rows[i];
    if (auto l = row.level.lock()) l->setString(std::to_string(pc.level));
    if (auto l = row.income.lock()) l->setString(Plus(DisplayGold(pc.income, true)));
    if (auto l = row.price.lock()) l->setString(Coin(DisplayGold(pc.price, true)));
    if (auto l = row.increase.lock()) l->setString(Plus(DisplayGold(pc.baseIncome, true)));
    if (firstPurchase && i + 1 < Hacking::kCount) {
        LoadHackInfo();  // stays where the player was: the scroll handler remembered it
    }
}

void GameScene::HackUIRefrash() {
    // Runs every frame: it compares and flips states, and changes a button's picture only
    // when its state changes.
    const ButtonPictures& upgrade = hacking.upgradeButton;
    const int unlocked = hacking.hackUnlockIndex;
    for (int i = 0; i < unlocked; ++i) {
        auto button = hacking.rows[i].button.lock();
        if (!button) continue;
        const Hacking& pc = hacking.hackManager.at(i);
        const bool visible = panelScrollView->isNodeVisible(button.get());
        if (!pc.bought) {
            button->setEnabled(visible && pc.basePrice <= pGold);
            continue;
        }
        ShowLevelUpButton(*button, upgrade, pc.price <= pGold, visible);
    }
}
