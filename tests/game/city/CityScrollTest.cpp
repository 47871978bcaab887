// The city view: the far backdrop's parallax and the slide the player learns.
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/input/Input.h"
#include "engine/node/Layer.h"
#include "engine/store/Store.h"
#include "engine/ui/ScrollView.h"
#include "tests/game/GameFixture.h"

namespace {

using CityScrollTest = GameTest;

TEST_F(CityScrollTest, ScrollingTheCityMovesTheBackdropAtHalfSpeedAndTeachesTheSlide) {
    StartGame();
    h->tap(375, 900);  // the title
    h->seconds(0.6);
    EXPECT_FALSE(h->store().getBool("isSlide"));
    h->drag({700, 900}, {200, 900}, 20);
    h->seconds(1);
    const float x = frame().cityLayer->positionX();
    EXPECT_NEAR(x, 750 - 1136, 0.5) << "the city stops at its right end";
    EXPECT_NEAR(frame().backdropLayer->positionX(), x / 2, 0.01);
    EXPECT_TRUE(guidance().slideHintShown);
    EXPECT_TRUE(h->store().getBool("isSlide"));
}

// The far backdrop follows the city whatever scrolls it: a drag, the mouse wheel after a
// tap anywhere on the screen, or the game itself.
TEST_F(CityScrollTest, TheBackdropFollowsTheCityWhateverScrollsIt) {
    Start();
    struct Scroll {
        const char* what;
        eng::Vec2 tapFirst;  // where the last touch began
        float notches;       // the wheel over the city, else the offset set directly
    };
    const Scroll scrolls[] = {
        {"the wheel after a tap on the city", {375, 1000}, -2},
        {"the wheel after a tap below the city", {375, 100}, -3},
        {"the wheel back after a tap on the tab bar", {100, 30}, 2},
        {"the game after a tap below the city", {375, 100}, 0},
    };
    for (const Scroll& s : scrolls) {
        h->tap(s.tapFirst);
        h->seconds(0.2);
        const float before = frame().cityLayer->positionX();
        if (s.notches != 0) {
            h->director().input().wheel({375, 1100}, s.notches);
            h->frames(1);
        } else {
            frame().cityScrollView->setContentOffset({-200, 0});
        }
        const float x = frame().cityLayer->positionX();
        EXPECT_NE(x, before) << s.what << ": the city moved";
        EXPECT_NEAR(frame().backdropLayer->positionX(), x / 2, 0.01) << s.what;
    }
}

TEST_F(CityScrollTest, TheSlideIsLearnedAt380PointsLeft) {
    Start();  // the title is gone: the tap that dismissed it did not scroll
    ASSERT_FALSE(guidance().slideHintShown);
    auto& view = *frame().cityScrollView;
    view.setContentOffset({-379, 0});
    EXPECT_FALSE(guidance().slideHintShown) << "one point short";
    EXPECT_FALSE(h->store().getBool("isSlide"));
    view.setContentOffset({-380, 0});
    EXPECT_TRUE(guidance().slideHintShown);
    EXPECT_TRUE(h->store().getBool("isSlide"));
}

}  // namespace
