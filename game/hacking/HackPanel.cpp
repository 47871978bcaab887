// The hacking panel: one row per unlocked PC, buying and upgrading, the per-frame button
// states.
#include <cstdio>
#include <string>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/base/Log.h"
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

constexpr float kRowHeight = 150;
constexpr const char* kFont = "font/qrnfont.fnt";
constexpr eng::Color3 kLevelColor{255, 149, 127};
constexpr eng::Color3 kIncomeColor{255, 234, 127};
constexpr eng::Color3 kIncreaseColor{127, 234, 255};
constexpr int kAchievementAllPcs = 8;

std::string Plus(const std::string& amount) { return "+" + amount; }
std::string Coin(const std::string& amount) { return "#" + amount; }

std::string LevelText(int level) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", level);
    return buf;
}

// Lower-left anchored node at `pos` on `parent`.
void Place(eng::Node& parent, const eng::Ref<eng::Node>& node, eng::Vec2 pos, int z) {
    node->setAnchorPoint({0, 0});
    node->setPosition(pos);
    parent.addChild(node, z);
}

}  // namespace

void GameScene::LoadHackInfo() {
    const int unlocked = hacking.hackUnlockIndex;
    unschedule("PrisonTimeTick");
    unschedule("RiotTimeTick");
    panelListLayer->removeAllChildren();
    hacking.rows = {};

    // Read before the content changes size: the view may move its content to fit, and the
    // scroll handler remembers every move.
    const float offset = unlocked < 4 ? NewestRowOffset(unlocked) : panelOffsets[0];
    panelScrollView->setContentSize({visibleWidth, (unlocked - 1) * kRowHeight + 160});
    panelScrollView->setContentOffset({0, offset}, false);
    panelOffsets[0] = panelScrollView->contentOffset().y;
    panelScrollView->setTouchEnabled(true);

    eng::Node& list = *panelListLayer;
    for (int i = 0; i < unlocked; ++i) {
        const Hacking& pc = hacking.hackManager.at(i);
        HackRow& row = hacking.rows[i];
        const eng::Vec2 r{6, (unlocked - 1) * kRowHeight + 10 - kRowHeight * i};

        auto background = eng::Sprite::create(ctx, "ui/ui_smalltable.png");
        background->setScale(2);
        Place(list, background, r, 0);
        row.background = background;

        Place(list, eng::Sprite::create(ctx, pc.NameImage(language)), r + eng::Vec2{140, 66}, 1);

        auto level = eng::Label::createWithBMFont(ctx, kFont, LevelText(pc.level));
        level->setScale(1.5f);
        level->setColor(kLevelColor);
        Place(list, level, r + eng::Vec2{7, 112}, 2);
        row.level = level;

        auto tap = eng::Label::createWithBMFont(ctx, kFont, "Tap");
        tap->setScale(2);
        Place(list, tap, r + eng::Vec2{144, 22}, 1);

        auto income = eng::Label::createWithBMFont(ctx, kFont, Plus(DisplayGold(pc.income, true)));
        income->setScale(2);
        income->setColor(kIncomeColor);
        Place(list, income, r + eng::Vec2{236, 22}, 1);
        row.income = income;

        auto picture = eng::Sprite::create(ctx, pc.bought ? pc.image : pc.lockedImage);
        if (pc.bought) picture->setScale(2);
        Place(list, picture, r + eng::Vec2{10, 10}, 1);
        row.picture = picture;

        auto button = pc.bought ? eng::MenuItemImage::create(ctx, Localized("hacking/button_upgrade.png"),
                                                             Localized("hacking/button_upgrade_pushed.png"),
                                                             Localized("hacking/button_upgrade_nem.png"),
                                                             [this, i](eng::Node* s) { BuyHack(s, i, true); })
                                : eng::MenuItemImage::create(ctx, Localized("hacking/button_buy.png"),
                                                             Localized("hacking/button_buy_pushed.png"),
                                                             Localized("hacking/button_buy_nem.png"),
                                                             [this, i](eng::Node* s) { BuyHack(s, i, true); });
        button->setAnchorPoint({0, 0});
        button->setPosition(r + eng::Vec2{484, 10});
        button->setEnabled((pc.bought ? pc.price : pc.basePrice) <= pGold);
        row.face = pc.bought ? HackRow::Face::Upgrade : HackRow::Face::Buy;
        auto menu = eng::Menu::create({button});
        menu->setPosition({0, 0});
        list.addChild(menu, 1);
        row.button = button;
        row.menu = menu;

        auto price = eng::Label::createWithBMFont(ctx, kFont, Coin(DisplayGold2(pc.price, true)));
        price->setScale(1.5f);
        price->setAnchorPoint({0.5f, 0});
        price->setPosition(r + eng::Vec2{604, 28});
        list.addChild(price, 2);
        row.price = price;

        auto increase = eng::Label::createWithBMFont(ctx, kFont, Plus(DisplayGold(pc.baseIncome, true)));
        increase->setScale(1.5f);
        increase->setAnchorPoint({0.5f, 0});
        increase->setColor(kIncreaseColor);
        increase->setPosition(r + eng::Vec2{604, 62});
        list.addChild(increase, 2);
        row.increase = increase;
    }

    if (hacking.tutorial2Mark.lock()) {
        auto finger = eng::Sprite::create(ctx, "ui/tutorial/tstap1.png");
        finger->setScale(2);
        finger->setAnchorPoint({0.5f, 0});
        finger->setPosition({hacking.rows[0].price.lock()->position().x,
                             hacking.rows[0].background.lock()->position().y});
        list.addChild(finger, 3);
        hacking.tutorial2Finger = finger;
        finger->scheduleOnce("ChangeTuto2Img", [this](float) { ChangeTuto2Img(); }, 0.2f);
    }
    panelOpen = true;
}

void GameScene::ChangeTuto2Img() {
    if (auto finger = hacking.tutorial2Finger.lock()) {
        finger->setTexture("ui/tutorial/tstap2.png");
        finger->scheduleOnce("ChangeTuto2Img2", [this](float) { ChangeTuto2Img2(); }, 0.2f);
    }
}

void GameScene::ChangeTuto2Img2() {
    if (auto finger = hacking.tutorial2Finger.lock()) {
        finger->setTexture("ui/tutorial/tstap1.png");
        finger->scheduleOnce("ChangeTuto2Img", [this](float) { ChangeTuto2Img(); }, 0.2f);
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
            goldLabel->setString(Coin(DisplayGold(pGold, true)));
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
        if (pc.number == Hacking::kCount) GameSharing::UnlockAchivement(ctx.host(), kAchievementAllPcs);
        goldLabel->setString(Coin(DisplayGold(pGold, true)));
        ChangeHackInfo(i, true);
        if (auto picture = hacking.rows[i].picture.lock()) {
            picture->setTexture(pc.image);
            picture->setScale(2);
        }
        if (auto button = hacking.rows[i].button.lock()) {
            // The last PC's row is not rebuilt: it becomes an upgrade row in place.
            button->setSelectedImage(Localized("hacking/button_upgrade_pushed.png"));
            button->setDisabledImage(Localized("hacking/button_upgrade_nem.png"));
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
    if (auto l = row.level.lock()) l->setString(LevelText(pc.level));
    if (auto l = row.income.lock()) l->setString(Plus(DisplayGold(pc.income, true)));
    if (auto l = row.price.lock()) l->setString(Coin(DisplayGold(pc.price, true)));
    if (auto l = row.increase.lock()) l->setString(Plus(DisplayGold(pc.baseIncome, true)));
    if (firstPurchase && i + 1 < Hacking::kCount) {
        // The rebuilt list stays where the player was.
        panelOffsets[0] = panelScrollView->contentOffset().y;
        LoadHackInfo();
    }
}

void GameScene::HackUIRefrash() {
    // Runs every frame: it compares and flips states, and touches a button's pictures only
    // when its state changes.
    const int unlocked = hacking.hackUnlockIndex;
    for (int i = 0; i < unlocked; ++i) {
        HackRow& row = hacking.rows[i];
        auto button = row.button.lock();
        if (!button) continue;
        const Hacking& pc = hacking.hackManager.at(i);
        const bool visible = panelScrollView->isNodeVisible(button.get());
        if (!pc.bought) {
            button->setEnabled(visible && pc.basePrice <= pGold);
            continue;
        }
        const bool affordable = pc.price <= pGold;
        HackRow::Face face = HackRow::Face::Upgrade;
        if (affordable && visible) {
            // Swapping the picture under a finger would drop its pressed look.
            if (button->isSelected()) face = row.face;
        } else if (visible) {
            face = HackRow::Face::NotEnoughGold;
        }
        if (face != row.face) {
            button->setNormalImage(Localized(face == HackRow::Face::NotEnoughGold
                                                 ? "hacking/button_upgrade_nem.png"
                                                 : "hacking/button_upgrade.png"));
            row.face = face;
        }
        button->setEnabled(affordable && visible);
    }
}
