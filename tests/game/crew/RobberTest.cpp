// The robber catalogue's economy: prices and rates by level, and loading a level directly.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>

#include "engine/node/Sprite.h"
#include "engine/testing/Harness.h"
#include "game/crew/RobManager.h"

namespace {

// Checks the robbers' numbers without the game scene, with a test harness supplying the context. A
// table pins the rate, the next rate and the price after a given number of upgrades. SetLevel is
// then held to the results of repeated Upgrade calls and tried with negative and huge levels, and
// last a manager builds the whole catalogue. CreateRobber or AllCreate comes first, since it fills
// in the values that the rest works from.
struct Economy {
    int number, levels;
    float goldPerSecond, next, price;
};

class RobberEconomyTest : public ::testing::TestWithParam<Economy> {
  protected:
    eng::Harness h;
};

TEST_P(RobberEconomyTest, RatesAndPricesFollowTheLevel) {
    const Economy& e = GetParam();
    Robber r;
    r.CreateRobber(h.context(), e.number);
    // For robber 2 a single upgrade gives 77 × 2 / 60 = 2.56667 a second and raises the price from
    // 500 to 500 × 1.4 = 700.
    for (int i = 0; i < e.levels; ++i) r.Upgrade();
    EXPECT_EQ(r.level, static_cast<float>(e.levels));
    EXPECT_EQ(r.hired, e.levels > 0);
    // The fixed 1e-6 is for the unhired case: the expected rate is 0 there, and a purely relative
    // tolerance would shrink to nothing.
    EXPECT_NEAR(r.goldPerSecond, e.goldPerSecond, std::abs(e.goldPerSecond) * 1e-4 + 1e-6);
    // This is the rate one level further on: robber 1 at level 3 shows 4 × 20 / 60 = 1.33333.
    EXPECT_NEAR(r.nextGoldPerSecond, e.next, e.next * 1e-4);
    EXPECT_NEAR(r.price, e.price, e.price * 1e-6);
}

// n hires cost base × (1 + 0.4 n) for the next and pay n × income × speed / 60 a second.
INSTANTIATE_TEST_SUITE_P(Catalogue, RobberEconomyTest,
                         ::testing::Values(Economy{1, 0, 0, 0.33333f, 50},
                                           Economy{1, 1, 0.33333f, 0.66667f, 70},
                                           Economy{1, 3, 1.0f, 1.33333f, 110},
                                           Economy{2, 1, 2.56667f, 5.13333f, 700},
                                           Economy{15, 1, 9.6667e11f, 1.93333e12f, 7e15f},
                                           Economy{28, 2, 8.8e23f, 1.32e24f, 9e28f}));

TEST(RobberLevelTest, LoadingALevelEqualsThatManyUpgradesAndCostsTheSameWhateverItIs) {
    eng::Harness h;
    for (int number : {1, 8, 26}) {
        for (int levels : {1, 2, 7, 100, 1000}) {
            Robber upgraded, loaded;
            upgraded.CreateRobber(h.context(), number);
            loaded.CreateRobber(h.context(), number);
            for (int i = 0; i < levels; ++i) upgraded.Upgrade();
            loaded.SetLevel(levels);
            // Bit for bit: the save and the play give the very same robber.
            EXPECT_EQ(loaded.level, upgraded.level) << number << " at " << levels;
            // Exact equality is meant, so SetLevel must round just as the upgrades do. A formula
            // that is equal on paper but rounds differently would fail here.
            EXPECT_EQ(loaded.goldPerSecond, upgraded.goldPerSecond) << number << " at " << levels;
            EXPECT_EQ(loaded.nextGoldPerSecond, upgraded.nextGoldPerSecond);
            EXPECT_EQ(loaded.price, upgraded.price);
            EXPECT_TRUE(loaded.hired && loaded.notified);
        }
    }

    Robber r;
    r.CreateRobber(h.context(), 3);
    r.SetLevel(-5);  // a damaged save: as if never hired
    EXPECT_EQ(r.level, 0.0f);
    EXPECT_FALSE(r.hired);
    EXPECT_EQ(r.price, r.basePrice);
    EXPECT_EQ(r.goldPerSecond, 0.0f);

    const auto begin = std::chrono::steady_clock::now();
    // About two billion single upgrades would not fit in the 5 ms allowed, so the level has to be
    // reached without counting up to it.
    r.SetLevel(INT_MAX);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(5));
    // Where repeated upgrades stop: a float adds 1 to 2^24 no more.
    EXPECT_EQ(r.level, 16777216.0f);
    // 16777217 has no float of its own and rounds back to 16777216, so a further upgrade leaves
    // the level unchanged.
    r.Upgrade();
    EXPECT_EQ(r.level, 16777216.0f);
    EXPECT_TRUE(std::isfinite(r.price) && std::isfinite(r.nextGoldPerSecond));
}

TEST(RobManagerTest, CreatesTheWholeCatalogueUnhired) {
    eng::Harness h;
    RobManager crew(h.context());
    crew.AllCreate();
    for (int i = 0; i < Robber::kCount; ++i) {
        const Robber& r = crew.at(i);
        EXPECT_EQ(r.number, i + 1);
        EXPECT_FALSE(r.hired);
        EXPECT_EQ(r.state, RobberState::Idle);
        // An assertion rather than an expectation, because the next line dereferences the figure.
        ASSERT_NE(r.figure, nullptr);
        EXPECT_EQ(r.figure->parent(), nullptr) << "not on the street before hiring";
    }
    EXPECT_EQ(crew.at(0).image, "ui/bankjob/mob_01.png");
    EXPECT_EQ(crew.at(27).lockedImage, "ui/bankjob/mob_28_locked.png");
    EXPECT_EQ(crew.at(9).NameImage(Language::Korean), "ui_kor/bankjob/mobname_10.png");
    EXPECT_EQ(crew.TotalGoldPerSecond(), 0.0f);
}

}  // namespace
