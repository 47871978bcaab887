// The per-second ticker and the money effects, on the real game scene run headless.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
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
#include "tests/game/GameFixture.h"

namespace {

// These tests start with the title still up.
class GameSceneTest : public GameTest {
  protected:
    void Start(const std::function<void(eng::Store&)>& prepare = {}) {
        GameTest::Start(prepare, false);
    }
};

TEST_F(GameSceneTest, InfoLabelsFollowTheCountersEverySecond) {
    Start();
    pAllTotalGold = 1234567;
    scene->crewGoldPerSecond = 0.5f;  // shown doubled
    scene->tapGoldThisSecond = 30;
    h->seconds(1.05);
    EXPECT_EQ(scene->infoAllTotalGold->string(), "1.23M");
    EXPECT_EQ(scene->infoGoldPerSecond->string(), "1.00");
    EXPECT_EQ(scene->infoGoldPerSecondWithTaps->string(), "31.00");
    EXPECT_EQ(scene->tapGoldThisSecond, 0.0f) << "the ticker starts a new second";
    h->seconds(1.0);
    EXPECT_EQ(scene->infoGoldPerSecondWithTaps->string(), "1.00") << "back to the crew rate";
}

TEST_F(GameSceneTest, TapHintComesAfterFiveIdleSecondsAndTapsDoNotResetTheCount) {
    Start();
    const char* hint = "ui/tutorial/ttap.png";
    for (int second = 0; second < 3; ++second) scene->SaveGoldTick(1);
    scene->tapGoldThisSecond = 2;  // a second with a tap
    scene->SaveGoldTick(1);
    scene->SaveGoldTick(1);
    EXPECT_EQ(Showing(hint), 0) << "four idle seconds so far";
    scene->SaveGoldTick(1);
    EXPECT_EQ(Showing(hint), 1);
    scene->SaveGoldTick(1);
    EXPECT_EQ(Showing(hint), 1) << "shown once";

    scene->tapGoldThisSecond = 2;
    scene->SaveGoldTick(1);
    EXPECT_EQ(Showing(hint), 0) << "the first second with a tap removes it";
    // Seconds while the hint was up did not count: five new idle seconds bring it back.
    for (int second = 0; second < 4; ++second) scene->SaveGoldTick(1);
    EXPECT_EQ(Showing(hint), 0);
    scene->SaveGoldTick(1);
    EXPECT_EQ(Showing(hint), 1);
    scene->tapGoldThisSecond = 2;
    scene->SaveGoldTick(1);

    pGold = 1;  // gold above 0: never shown, however long the player waits
    for (int second = 0; second < 10; ++second) scene->SaveGoldTick(1);
    EXPECT_EQ(Showing(hint), 0);
}

TEST_F(GameSceneTest, ComingBackWaitsOnlyWhileTheShopIsOpen) {
    Start();
    eng::Store& store = h->store();
    struct Case {
        bool panelOpen;
        int openPanel;
        bool settled;
    };
    // A closed panel keeps its number, so a shop closed earlier must not hold it up.
    const Case cases[] = {{true, 3, false}, {false, 3, true}, {true, 0, true}, {false, 0, true}};
    for (const Case& c : cases) {
        store.setBool("isEnter", true);
        scene->panelOpen = c.panelOpen;
        scene->openPanel = c.openPanel;
        scene->SaveGoldTick(1);
        EXPECT_EQ(store.getBool("isEnter"), !c.settled)
            << "panel open " << c.panelOpen << ", panel " << c.openPanel;
    }
    store.setBool("isEnter", true);
    scene->panelOpen = true;
    scene->openPanel = 3;
    scene->SaveGoldTick(1);
    scene->panelOpen = false;  // the shop closes
    scene->SaveGoldTick(1);
    EXPECT_FALSE(store.getBool("isEnter"));
}

TEST_F(GameSceneTest, NextPcMarkFollowsWhetherItIsAffordable) {
    Start();
    const char* mark = "ui/tutorial/texcl.png";
    // Robber 1 (50) is affordable too: count the marks over the hacking tab only.
    auto overHacking = [&] {
        int n = 0;
        for (eng::Node* node : h->spritesShowing(mark)) n += node->position() == eng::Vec2(96, 6);
        return n;
    };
    ASSERT_EQ(scene->hacking.hackUnlockIndex, 2);  // PC 2 costs 100
    pGold = 100;
    h->seconds(1.05);
    ASSERT_EQ(overHacking(), 1);
    EXPECT_TRUE(scene->hacking.hackManager.at(1).notified);
    h->seconds(1.0);
    EXPECT_EQ(overHacking(), 1) << "one mark, however long it stays affordable";

    pGold = 99;
    h->seconds(1.0);
    EXPECT_EQ(overHacking(), 0);
    EXPECT_FALSE(scene->hacking.hackManager.at(1).notified);
}

TEST_F(GameSceneTest, SlideHintShowsOnceWhenGoldPassesTen) {
    Start();
    const char* arrow = "ui/tutorial/tsarrow.png";
    pGold = 10;
    scene->SaveGoldTick(1);
    EXPECT_EQ(Showing(arrow), 0);
    h->store().setBool("isSlide", true);
    pGold = 10.5f;
    scene->SaveGoldTick(1);
    EXPECT_EQ(Showing(arrow), 1);
    EXPECT_FALSE(h->store().getBool("isSlide"));
    scene->SaveGoldTick(1);
    EXPECT_EQ(Showing(arrow), 1);

    // Scrolling the city far enough takes the arrow away and marks the slide learned.
    scene->cityScrollView->setContentOffset({-400, 0});
    h->frames(1);
    EXPECT_EQ(Showing(arrow), 0);
    EXPECT_TRUE(h->store().getBool("isSlide"));
}

TEST_F(GameSceneTest, GoldEffectLandsOnTheCounterAndCleansUp) {
    Start();
    pGold = 2500;
    scene->GoldEffect("5", {300, 600});
    eng::Label* rising = h->findLabel("+5");
    ASSERT_NE(rising, nullptr);
    EXPECT_EQ(rising->position(), eng::Vec2(300, 700));
    ASSERT_EQ(Showing("ui/fgold.png"), 1);
    EXPECT_NE(scene->goldLabel->string(), "#2.50K") << "the label waits for the coin";

    h->seconds(0.55);
    EXPECT_EQ(Showing("ui/fgold.png"), 0);
    EXPECT_EQ(h->findLabel("+5"), nullptr);
    EXPECT_EQ(scene->goldLabel->string(), "#2.50K");
    h->seconds(0.3);
    EXPECT_EQ(scene->goldLabel->scale(), 2.0f) << "back to its size after the bump";
}

TEST_F(GameSceneTest, GemEffectStartsAtTheCentreWhateverItIsGiven) {
    Start();
    scene->GemEffect({10, 10}, "1");
    ASSERT_EQ(Showing("ui/fgem.png"), 1);
    const eng::Node* gem = h->spritesShowing("ui/fgem.png")[0];
    EXPECT_EQ(gem->position(), eng::Vec2(scene->visibleWidth / 2, scene->visibleHeight / 2));
    EXPECT_EQ(gem->scale(), 20.0f);
    h->seconds(0.55);
    EXPECT_EQ(Showing("ui/fgem.png"), 0);
}

TEST_F(GameSceneTest, AHugeStoredLevelLoadsAtOnce) {
    const auto begin = std::chrono::steady_clock::now();
    Start([](eng::Store& store) {
        store.setBool("Hack_Check", true);
        store.setInt("HackUnlockIndex", 2);
        store.setInt("Hack1Level", 2000000000);
        store.setInt("Hack2Level", -7);
    });
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
    EXPECT_EQ(scene->hacking.hackManager.at(0).level, 2000000000);
    EXPECT_EQ(scene->hacking.hackManager.at(1).level, 0);
    EXPECT_EQ(scene->tapIncomeTotal, 2e9f);
    h->seconds(1.05);
    EXPECT_EQ(scene->infoGoldPerTap->string(), "4.00B");
}

}  // namespace
