// The per-second ticker and the money effects, on the real game scene run headless.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ScrollView.h"
#include "game/app/GameScene.h"
#include "game/state/Money.h"
#include "game/state/MoneyEffects.h"
#include "tests/game/GameFixture.h"

namespace {

// These tests start with the title still up.
class TickerTest : public GameTest {
  protected:
    void Start(const std::function<void(eng::Store&)>& prepare = {}) {
        GameTest::Start(prepare, false);
    }
};

TEST_F(TickerTest, InfoLabelsFollowTheCountersEverySecond) {
    Start();
    pAllTotalGold = 1234567;
    income().crewGoldPerSecond = 0.5f;  // shown doubled
    income().tapGoldThisSecond = 30;
    h->seconds(1.05);
    EXPECT_EQ(frame().info.allTotalGold->string(), "1.23M");
    EXPECT_EQ(frame().info.goldPerSecond->string(), "1.00");
    EXPECT_EQ(frame().info.goldPerSecondWithTaps->string(), "31.00");
    EXPECT_EQ(income().tapGoldThisSecond, 0.0f) << "the ticker starts a new second";
    h->seconds(1.0);
    EXPECT_EQ(frame().info.goldPerSecondWithTaps->string(), "1.00") << "back to the crew rate";
}

// The crew earns half as much again at night, and the info panel says so from the start.
TEST_F(TickerTest, TheInfoPanelShowsTheCrewsNightRate) {
    struct Case {
        int minute;
        const char* perSecond;  // robber 1 at level 1: 1/3 a second, × 2, × 1.5 at night
    };
    for (const Case& c : {Case{39, "0.67"}, Case{40, "1.00"}}) {
        SCOPED_TRACE(c.minute);
        Open();
        h->store().setBool("isIntro", true);
        Levels("Rob", {1}, 2)(h->store());
        ASSERT_TRUE(h->setLocalTime(2026, 1, 5, 13, c.minute, 0));
        Launch();
        h->seconds(2.6);
        scene = Running<GameScene>();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(frame().info.goldPerSecond->string(), c.perSecond) << "at start-up";
        h->seconds(1.05);
        EXPECT_EQ(frame().info.goldPerSecond->string(), c.perSecond) << "every second";
        EXPECT_EQ(frame().info.goldPerSecondWithTaps->string(), c.perSecond);
        Stop();
        std::filesystem::remove(options.savePath);
    }
}

TEST_F(TickerTest, ComingBackWaitsOnlyWhileTheShopIsOpen) {
    Start();
    eng::Store& store = h->store();
    struct Case {
        bool panelOpen;
        PanelId openPanel;
        bool settled;
    };
    // A closed panel keeps its number, so a shop closed earlier must not hold it up.
    const Case cases[] = {{true, PanelId::Shop, false},
                          {false, PanelId::Shop, true},
                          {true, PanelId::Hacking, true},
                          {false, PanelId::Hacking, true}};
    for (const Case& c : cases) {
        store.setBool("isEnter", true);
        frame().panelOpen = c.panelOpen;
        frame().openPanel = c.openPanel;
        scene->SaveGoldTick(1);
        EXPECT_EQ(store.getBool("isEnter"), !c.settled)
            << "panel open " << c.panelOpen << ", panel " << static_cast<int>(c.openPanel);
    }
    store.setBool("isEnter", true);
    frame().panelOpen = true;
    frame().openPanel = PanelId::Shop;
    scene->SaveGoldTick(1);
    frame().panelOpen = false;  // the shop closes
    scene->SaveGoldTick(1);
    EXPECT_FALSE(store.getBool("isEnter"));
}

TEST_F(TickerTest, NextPcMarkFollowsWhetherItIsAffordable) {
    Start();
    const char* mark = "ui/tutorial/texcl.png";
    // Robber 1 (50) is affordable too: count the marks over the hacking tab only.
    auto overHacking = [&] {
        int n = 0;
        for (eng::Node* node : h->spritesShowing(mark)) n += node->position() == eng::Vec2(96, 6);
        return n;
    };
    ASSERT_EQ(hacking().hackUnlockIndex, 2);  // PC 2 costs 100
    pGold = 100;
    h->seconds(1.05);
    ASSERT_EQ(overHacking(), 1);
    EXPECT_TRUE(hacking().hackManager.at(1).notified);
    h->seconds(1.0);
    EXPECT_EQ(overHacking(), 1) << "one mark, however long it stays affordable";

    pGold = 99;
    h->seconds(1.0);
    EXPECT_EQ(overHacking(), 0);
    EXPECT_FALSE(hacking().hackManager.at(1).notified);
}

TEST_F(TickerTest, GoldEffectLandsOnTheCounterAndCleansUp) {
    Start();
    pGold = 2500;
    frame().GoldEffect("5", {300, 600});
    eng::Label* rising = h->findLabel("+5");
    ASSERT_NE(rising, nullptr);
    EXPECT_EQ(rising->position(), eng::Vec2(300, 700));
    ASSERT_EQ(Showing("ui/fgold.png"), 1);
    EXPECT_NE(frame().goldLabel->string(), "#2.50K") << "the label waits for the coin";

    h->seconds(0.55);
    EXPECT_EQ(Showing("ui/fgold.png"), 0);
    EXPECT_EQ(h->findLabel("+5"), nullptr);
    EXPECT_EQ(frame().goldLabel->string(), "#2.50K");
    h->seconds(0.3);
    EXPECT_EQ(frame().goldLabel->scale(), 2.0f) << "back to its size after the bump";
}

// A money text that would stick out past the screen's edge (a robber paid at the company
// with the city scrolled to its start, a tap at the side) moves in and shows whole.
TEST_F(TickerTest, MoneyTextNearAnEdgeMovesInToShowWhole) {
    Start();
    auto street = eng::Node::create();
    street->setPosition(-300, 0);  // a layer scrolled 300 to the left, as the city is
    frame().uiLayer->addChild(street, 5);
    struct Case {
        eng::Node* parent;
        float x;  // where the text would be centred, in the parent's coordinates
        const char* text;
    };
    const Case cases[] = {{frame().uiLayer.get(), 10, "340.00KBB"},
                          {frame().uiLayer.get(), 745, "340.00KBB"},
                          {street.get(), 310, "1.23MBBS"},
                          {frame().uiLayer.get(), 375, "7"}};
    for (const Case& c : cases) {
        CoinFlight(frame().ctx, *c.parent, 3, c.text, {c.x, 700}, {c.x, 600}, {28, 1285}, nullptr);
        eng::Label* rising = h->findLabel(std::string("+") + c.text);
        ASSERT_NE(rising, nullptr) << c.text;
        const eng::Vec2 centre = c.parent->convertToWorldSpace(rising->position());
        const float half = rising->contentSize().width * rising->scale() / 2;
        EXPECT_GE(centre.x - half, 0) << c.text << " at " << c.x;
        EXPECT_LE(centre.x + half, frame().visibleWidth) << c.text << " at " << c.x;
        if (c.x == 375) {
            EXPECT_EQ(rising->position().x, 375) << "a text with room stays put";
        }
        h->seconds(0.6);
    }
}

TEST_F(TickerTest, GemEffectStartsAtTheCentre) {
    Start();
    frame().GemEffect();
    ASSERT_EQ(Showing("ui/fgem.png"), 1);
    const eng::Node* gem = h->spritesShowing("ui/fgem.png")[0];
    EXPECT_EQ(gem->position(), eng::Vec2(frame().visibleWidth / 2, frame().visibleHeight / 2));
    EXPECT_EQ(gem->scale(), 20.0f);
    h->seconds(0.55);
    EXPECT_EQ(Showing("ui/fgem.png"), 0);
}

}  // namespace
