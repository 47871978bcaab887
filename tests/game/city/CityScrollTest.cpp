// The city view: the far backdrop's parallax and the slide the player learns.
#include <gtest/gtest.h>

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
