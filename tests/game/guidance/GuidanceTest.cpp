// The guidance's hints: the tap hint for a player who does not tap and the arrow that
// shows the city slides.
#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "engine/ui/ScrollView.h"
#include "game/state/Money.h"
#include "tests/game/GameFixture.h"

namespace {

// These tests start with the title still up.
class GuidanceTest : public GameTest {
  protected:
    void Start() { GameTest::Start({}, false); }
};

TEST_F(GuidanceTest, TapHintComesAfterFiveIdleSecondsAndTapsDoNotResetTheCount) {
    Start();
    const char* hint = "ui/tutorial/ttap.png";
    for (int second = 0; second < 3; ++second) scene->SaveGoldTick(1);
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
    income().tapGoldThisSecond = 2;
    scene->SaveGoldTick(1);

    pGold = 1;  // gold above 0: never shown, however long the player waits
    for (int second = 0; second < 10; ++second) scene->SaveGoldTick(1);
    EXPECT_EQ(Showing(hint), 0);
}

TEST_F(GuidanceTest, SlideHintShowsOnceWhenGoldPassesTen) {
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
    frame().cityScrollView->setContentOffset({-400, 0});
    h->frames(1);
    EXPECT_EQ(Showing(arrow), 0);
    EXPECT_TRUE(h->store().getBool("isSlide"));
}

}  // namespace
