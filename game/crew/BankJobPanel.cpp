// The bank-job panel: one row per unlocked robber, hiring and levelling up, the caged rows
// of robbers in prison, and the per-frame button states.
#include <cstdio>
#include <string>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/node/Label.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "game/app/GameScene.h"
#include "game/bridge/GameSharing.h"
#include "game/crew/CrewText.h"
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

void GameScene::LoadRobberInfo() {
    const int n = crew.robUnlockIndex;
    unschedule("RiotTimeTick");
    panelListLayer->removeAllChildren();
    crew.rows = {};
    crew.hireButton = LocalizedButton(language, "bankjob/button_hire");
    crew.lvupButton = LocalizedButton(language, "bankjob/button_lvup");
    crew.releaseButton = LocalizedButton(language, "bankjob/button_release");

    // Read before the content changes size: the view may move its content to fit, and the
    // scroll handler remembers every move.
    const float offset = n <= 3 ? NewestRowOffset(n) : panelOffsets[1];
    panelScrollView->setContentSize({visibleWidth, kPanelRowHeight * n + 10});
    panelScrollView->setContentOffset({0, offset}, false);
    if (!panelScrollView->isTouchEnabled()) panelScrollView->setTouchEnabled(true);

    eng::Node& list = *panelListLayer;
    bool anyInPrison = false;
    for (int i = 0; i < n; ++i) {
        const Robber& r = robber(i);
        RobRow& row = crew.rows[i];
        // Robber 1 at the top, the newest at the bottom.
        const eng::Vec2 o{6, kPanelRowHeight * (n - 1 - i) + 10};
        row.table = AddRowPicture(ctx, list, "ui/ui_smalltable.png", o, 0, 2);
        AddRowPicture(ctx, list, r.NameImage(language), o + eng::Vec2{140, 66}, 1);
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
            button = AddRowButton(ctx, list, crew.hireButton, buttonAt, 1, buy, &menu);
            button->setEnabled(r.basePrice <= pGold);
            priceText = "#" + DisplayGold2(r.basePrice, true);
            secondText = NextRateText(r.nextGoldPerSecond);
        } else if (r.inPrison) {
            anyInPrison = true;
            row.portrait = AddRowPicture(ctx, list, r.image, portraitAt, 1, 2);
            row.cage = AddRowPicture(ctx, list, kCage, portraitAt, 2, 2);
            button = AddRowButton(
                ctx, list, crew.releaseButton, buttonAt, 1,
                [this, i](eng::Node* s) { ReleaseRob(s, i); }, &menu);
            button->setEnabled(gems > 0);
            priceText = "@1";
            secondText = PrisonCountdown(r.releaseTime - static_cast<int64_t>(ctx.clock().now()));
        } else {
            row.portrait = AddRowPicture(ctx, list, r.image, portraitAt, 1, 2);
            button = AddRowButton(ctx, list, crew.lvupButton, buttonAt, 1, buy, &menu);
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
    if (anyInPrison)
        schedule(
            "PrisonTimeTick", [this](float dt) { PrisonTimeTick(dt); }, 1.0f);

    if (crew.tutorial3Mark.lock() && n > 0) {
        // The tutorial's tapping finger on robber 1's button.
        const eng::Vec2 at{crew.rows[0].price.lock()->position().x,
                           crew.rows[0].table.lock()->position().y};
        auto finger = AddTapHint(ctx, list, at);
        crew.tutorial3Finger = finger;
        finger->scheduleOnce(
            "ChangeTuto3Img", [this](float) { ChangeTuto3Img(); }, 0.2f);
    }
    panelOpen = true;
}

void GameScene::ChangeTuto3Img() {
    // The finger taps: its two pictures in turn, 0.2 s each, for as long as it shows.
    if (auto finger = crew.tutorial3Finger.lock()) {
        finger->runAction(eng::RepeatForever::create(
            eng::Animate::create({"ui/tutorial/tstap2.png", "ui/tutorial/tstap1.png"}, 0.2f)));
    }
}

void GameScene::BuyRobber(eng::Node* /*sender*/, int i, bool refresh) {
    if (i < 0 || i >= Robber::kCount) return;
    Robber& r = robber(i);
    eng::Store& store = ctx.store();
    if (!r.hired && r.basePrice <= pGold) {
        SpendGold(r.basePrice);
        SaveGold();
        if (crew.robUnlockIndex < Robber::kCount) crew.robUnlockIndex += 1;
        SaveKey(store, key::RobUnlockIndex, crew.robUnlockIndex);
        r.Upgrade();
        crewGoldPerSecond = crew.robManager->TotalGoldPerSecond();
        if (robber(Robber::kCount - 1).hired) {
            GameSharing::UnlockAchivement(ctx.host(), kAchievementWholeCrew);
        }
        RunRobber(i);
        ShowGold();
        ChangeRobInfo(i, true);
        RobRow& row = crew.rows[i];
        if (auto portrait = row.portrait.lock()) portrait->setTexture(r.image);
        if (auto button = row.button.lock()) {
            // The last robber's row is not rebuilt: it becomes a level-up row in place.
            button->setSelectedImage(crew.lvupButton.pressed);
            button->setDisabledImage(crew.lvupButton.disabled);
        }
        SaveKey(store, key::RobLevel(i + 1), static_cast<int>(r.level));
        if (auto mark = crew.tutorial3Mark.lock()) {
            mark->removeFromParent();
            crew.tutorial3Mark.reset();
            if (auto finger = crew.tutorial3Finger.lock()) finger->removeFromParent();
            crew.tutorial3Finger.reset();
            SaveKey(store, key::isTutorial3, true);
        }
        RemoveAffordableMark(MarkTab::BankJob);
        PlayEffect("sound/hire.wav");
    } else if (r.hired && r.price <= pGold) {
        SpendGold(r.price);
        SaveGold();
        r.Upgrade();
        // The total stays the plain sum, as a restart computes it.
        crewGoldPerSecond = crew.robManager->TotalGoldPerSecond();
        ShowGold();
        ChangeRobInfo(i, false);
        SaveKey(store, key::RobLevel(i + 1), static_cast<int>(r.level));
        PlayEffect("sound/upgrade.wav");
    }
    if (refresh) RobUIRefrash();
    crew.lastBoughtRob = i;
    // The income figures change at once, not at the next second.
    ChangeInfoLabels();
}

void GameScene::ChangeRobInfo(int i, bool rebuild) {
    const Robber& r = robber(i);
    RobRow& row = crew.rows[i];
    if (auto l = row.level.lock()) l->setString(LevelText(r.level));
    if (auto l = row.goldPerSecond.lock()) l->setString(DisplayGold(r.goldPerSecond, false));
    if (auto l = row.price.lock()) l->setString("#" + DisplayGold(r.price, true));
    if (auto l = row.second.lock()) l->setString(NextRateText(r.nextGoldPerSecond));
    if (rebuild && i + 1 < Robber::kCount) {
        LoadRobberInfo();  // stays where the player was: the scroll handler remembered it
    }
}

void GameScene::RobUIRefrash() {
    // Runs every frame: it compares and flips states, and changes a button's picture only
    // when its state changes.
    for (int i = 0; i < crew.robUnlockIndex; ++i) {
        auto button = crew.rows[i].button.lock();
        if (!button) continue;
        const Robber& r = robber(i);
        const bool visible = panelScrollView->isNodeVisible(button.get());
        if (!r.hired) {
            button->setEnabled(visible && r.basePrice <= pGold);
        } else if (r.inPrison) {
            button->setEnabled(visible && gems > 0);
        } else {
            ShowLevelUpButton(*button, crew.lvupButton, r.price <= pGold, visible);
        }
    }
}

void GameScene::ReleaseRob(eng::Node* /*sender*/, int i) {
    if (i < 0 || i >= Robber::kCount) return;
    Robber& r = robber(i);
    if (gems <= 0 || !r.inPrison) return;
    gems -= 1;
    DataManager::shared().SetGem(gems);
    gemLabel->setString("@" + std::to_string(gems));
    FreeRobber(i);
    PlayEffect("sound/hire.wav");
}
