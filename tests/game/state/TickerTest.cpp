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
    // Hides the base class's Start and passes false to leave the title up. `prepare` receives the
    // store to fill it before the scene loads its state from it.
    void Start(const std::function<void(eng::Store&)>& prepare = {}) {
        GameTest::Start(prepare, false);
    }
};

TEST_F(GameSceneTest, InfoLabelsFollowTheCountersEverySecond) {
    Start();
    pAllTotalGold = 1234567;
    // The shown rate is 2 x 0.5 = 1.00, and with the 30 from taps 31.00. The extra 0.05 s lets the
    // one-second ticker fire once, and only once.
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

// The ticks are called directly, so no frames run and the scene's own timer adds no seconds to the
// count.
TEST_F(GameSceneTest, TapHintComesAfterFiveIdleSecondsAndTapsDoNotResetTheCount) {
    Start();
    const char* hint = "ui/tutorial/ttap.png";
    for (int second = 0; second < 3; ++second) scene->SaveGoldTick(1);
    // A second with a tap neither counts nor resets: three idle seconds, this one, then one more
    // idle make four, and the fifth idle second brings the hint.
    income().tapGoldThisSecond = 2;  // a second with a tap
    scene->SaveGoldTick(1);
    scene->SaveGoldTick(1);
    EXPECT_EQ(Showing(hint), 0) << "four idle seconds so far";
    scene->SaveGoldTick(1);
    EXPECT_EQ(Showing(hint), 1);
    scene->SaveGoldTick(1);
    EXPECT_EQ(Showing(hint), 1) << "shown once";

    income().tapGoldThisSecond = 2;
    scene->SaveGoldTick(1);
    EXPECT_EQ(Showing(hint), 0) << "the first second with a tap removes it";
    // Seconds while the hint was up did not count: five new idle seconds bring it back.
    for (int second = 0; second < 4; ++second) scene->SaveGoldTick(1);
    EXPECT_EQ(Showing(hint), 0);
    scene->SaveGoldTick(1);
    EXPECT_EQ(Showing(hint), 1);
    // Removes the hint again, so that the check with gold starts from a clean screen.
    income().tapGoldThisSecond = 2;
    scene->SaveGoldTick(1);

    pGold = 1;  // gold above 0: never shown, however long the player waits
    for (int second = 0; second < 10; ++second) scene->SaveGoldTick(1);
    EXPECT_EQ(Showing(hint), 0);
}

// isEnter marks a return that is still to be dealt with, and the tick clears it once it has done
// so. Only an open shop makes the tick leave the flag set; openPanel by itself says nothing unless
// panelOpen is true.
TEST_F(GameSceneTest, ComingBackWaitsOnlyWhileTheShopIsOpen) {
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
    // The same wait over two ticks: the flag outlasts the tick with the shop open and is cleared
    // by the first one after it closes.
    store.setBool("isEnter", true);
    frame().panelOpen = true;
    frame().openPanel = PanelId::Shop;
    scene->SaveGoldTick(1);
    frame().panelOpen = false;  // the shop closes
    scene->SaveGoldTick(1);
    EXPECT_FALSE(store.getBool("isEnter"));
}

TEST_F(GameSceneTest, NextPcMarkFollowsWhetherItIsAffordable) {
    Start();
    const char* mark = "ui/tutorial/texcl.png";
    // Robber 1 (50) is affordable too: count the marks over the hacking tab only.
    auto overHacking = [&] {
        // The position picks out the mark over the hacking tab; the comparison adds 1 for a match
        // and 0 otherwise.
        int n = 0;
        for (eng::Node* node : h->spritesShowing(mark)) n += node->position() == eng::Vec2(96, 6);
        return n;
    };
    // The unlock index counts from 1 and hackManager from 0, so PC 2 is at(1) below.
    ASSERT_EQ(hacking().hackUnlockIndex, 2);  // PC 2 costs 100
    // Exactly the price is enough. At 99 the mark must go and `notified` must fall with it, so
    // that the mark can come back later.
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

TEST_F(GameSceneTest, SlideHintShowsOnceWhenGoldPassesTen) {
    Start();
    const char* arrow = "ui/tutorial/tsarrow.png";
    // The limit is strict: 10 shows nothing, 10.5 does.
    pGold = 10;
    scene->SaveGoldTick(1);
    EXPECT_EQ(Showing(arrow), 0);
    // Set to true first, so that the false found after the tick can only have come from showing
    // the arrow.
    h->store().setBool("isSlide", true);
    pGold = 10.5f;
    scene->SaveGoldTick(1);
    EXPECT_EQ(Showing(arrow), 1);
    EXPECT_FALSE(h->store().getBool("isSlide"));
    // Gold is still above ten and isSlide is false, yet a second arrow must not be laid over the
    // first.
    scene->SaveGoldTick(1);
    EXPECT_EQ(Showing(arrow), 1);

    // Scrolling the city far enough takes the arrow away and marks the slide learned.
    frame().cityScrollView->setContentOffset({-400, 0});
    // One frame is enough: the arrow goes with the scrolling and does not wait for the next
    // one-second tick.
    h->frames(1);
    EXPECT_EQ(Showing(arrow), 0);
    EXPECT_TRUE(h->store().getBool("isSlide"));
}

TEST_F(GameSceneTest, GoldEffectLandsOnTheCounterAndCleansUp) {
    Start();
    pGold = 2500;
    frame().GoldEffect("5", {300, 600});
    eng::Label* rising = h->findLabel("+5");
    ASSERT_NE(rising, nullptr);
    // The text starts 100 above the given point: 600 + 100 = 700.
    EXPECT_EQ(rising->position(), eng::Vec2(300, 700));
    ASSERT_EQ(Showing("ui/fgold.png"), 1);
    EXPECT_NE(frame().goldLabel->string(), "#2.50K") << "the label waits for the coin";

    // By now the coin has landed and the label is written from pGold, 2500 giving "#2.50K". The
    // bump in scale still runs, hence the further wait before the scale is read.
    h->seconds(0.55);
    EXPECT_EQ(Showing("ui/fgold.png"), 0);
    EXPECT_EQ(h->findLabel("+5"), nullptr);
    EXPECT_EQ(frame().goldLabel->string(), "#2.50K");
    h->seconds(0.3);
    EXPECT_EQ(frame().goldLabel->scale(), 2.0f) << "back to its size after the bump";
}

TEST_F(GameSceneTest, GemEffectStartsAtTheCentreWhateverItIsGiven) {
    Start();
    frame().GemEffect({10, 10}, "1");
    ASSERT_EQ(Showing("ui/fgem.png"), 1);
    // The pointer is good only while the effect lasts; after the wait below the sprite is looked
    // up by its picture again.
    const eng::Node* gem = h->spritesShowing("ui/fgem.png")[0];
    EXPECT_EQ(gem->position(), eng::Vec2(frame().visibleWidth / 2, frame().visibleHeight / 2));
    EXPECT_EQ(gem->scale(), 20.0f);
    h->seconds(0.55);
    EXPECT_EQ(Showing("ui/fgem.png"), 0);
}

TEST_F(GameSceneTest, AHugeStoredLevelLoadsAtOnce) {
    const auto begin = std::chrono::steady_clock::now();
    // Two billion still fits a 32-bit int, but a load that stepped through the levels one by one
    // would take far too long. The negative level must load as 0.
    Start([](eng::Store& store) {
        store.setBool("Hack_Check", true);
        store.setInt("HackUnlockIndex", 2);
        store.setInt("Hack1Level", 2000000000);
        store.setInt("Hack2Level", -7);
    });
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
    EXPECT_EQ(hacking().hackManager.at(0).level, 2000000000);
    EXPECT_EQ(hacking().hackManager.at(1).level, 0);
    // One gold a level for PC 1 and nothing from PC 2 gives 2e9, which a float holds exactly. The
    // label shows it doubled, as 4.00B.
    EXPECT_EQ(income().tapIncomeTotal, 2e9f);
    h->seconds(1.05);
    EXPECT_EQ(frame().info.goldPerTap->string(), "4.00B");
}

}  // namespace
