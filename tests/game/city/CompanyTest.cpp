/*
 * Checks the rules of the company building, its upgrade and the night minutes as plain functions
 * and small value objects, without starting the game. The building tests feed gold totals to a
 * CompanyBuilding one Tick at a time: a Tick that reaches the current threshold raises the level
 * by one and moves the threshold the next Tick compares with. The tests share no state, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "game/city/Company.h"
#include "game/city/DayNight.h"
#include "game/economy/GameData.h"

namespace {

TEST(DayNight, TheLastTwentyMinutesOfTheHourAreNight) {
    for (int minute = 0; minute < 60; ++minute) {
        EXPECT_EQ(IsNightMinute(minute), minute >= 40) << minute;
    }
    EXPECT_STREQ(MusicFor(IsNightMinute(39)), "sound/bgm1.mp3");
    EXPECT_STREQ(MusicFor(IsNightMinute(40)), "sound/bgm2.mp3");
}

TEST(Company, FloorLabelTextOverTenThousandLevels) {
    // Below 1000 the number is padded to three places; from 1000 on it has two decimals and a
    // suffix. Rounding is to the nearest hundredth, so 1006 shows 1.01K and 9999 already shows
    // 10.00K.
    const std::pair<int, const char*> published[] = {
        {1, "  1f"},        {6, "  6f"},          {42, " 42f"},         {999, "999f"},
        {1000, " 1.00Kf"},  {1005, " 1.00Kf"},    {1006, " 1.01Kf"},    {9999, "10.00Kf"},
        {10000, "10.00Kf"}, {1000000, " 1.00Mf"}, {INT_MAX, " 2.15Bf"},
    };
    for (auto [level, text] : published) EXPECT_EQ(FloorLabelText(level), text) << level;
    for (int level = 1; level <= 10000; ++level) {
        const std::string text = FloorLabelText(level);
        ASSERT_EQ(text.back(), 'f');
        if (level < 1000) {
            ASSERT_EQ(text.size(), 4u) << level;
            // stoi skips the padding spaces and stops at the "f", so the label can be parsed as it
            // stands.
            ASSERT_EQ(std::stoi(text), level);
        } else {
            ASSERT_EQ(text.substr(text.size() - 2), "Kf") << level;
            // Rounding to hundredths can be off by 0.005; the extra 0.0001 leaves room for
            // floating-point error. Level 1006 shows 1.01, which is 0.004 off.
            ASSERT_NEAR(std::stod(text), level / 1000.0, 0.0051) << level;
        }
    }
    EXPECT_EQ(StartFloorLabelText(7), "7f");
}

TEST(Company, LooksAndPicturesByLevel) {
    const std::pair<int, int> looks[] = {{1, 1}, {2, 2}, {4, 4}, {5, 5}, {9, 5}, {10000, 5}};
    for (auto [level, look] : looks) EXPECT_EQ(CompanyLook(level), look) << level;
    EXPECT_EQ(CompanyPicture(3, false, false), "bg/company3_1.png");
    EXPECT_EQ(CompanyPicture(3, true, true), "bg/ncompany3_2.png");
}

TEST(Company, OneFloorATickAsTheThresholdsRise) {
    // The thresholds grow with every floor and stay finite up to floor 560.
    float previous = -INFINITY;
    for (int level = 1; level <= 10000; ++level) {
        const float t = GameData::UpgradeBuild(level);
        ASSERT_FALSE(std::isnan(t)) << level;
        // Past floor 560 the threshold is infinite, and infinity is not greater than infinity, so
        // the rising check has to stop here.
        if (level <= 560) {
            ASSERT_TRUE(std::isfinite(t)) << level;
            ASSERT_GT(t, previous) << level;
        } else {
            ASSERT_TRUE(std::isinf(t)) << level;
        }
        previous = t;
    }

    CompanyBuilding building(1);
    EXPECT_NEAR(building.threshold(), 38.17f, 0.01f);
    EXPECT_FALSE(building.Tick(38.1f));
    // The total equals the threshold exactly: reaching it is enough.
    EXPECT_TRUE(building.Tick(building.threshold()));
    EXPECT_EQ(building.level(), 2);
    // A total far past several thresholds climbs one floor a tick.
    EXPECT_TRUE(building.Tick(1000));
    EXPECT_TRUE(building.Tick(1000));
    EXPECT_EQ(building.level(), 4);

    // An infinite total passes even the infinite thresholds, one floor a tick.
    CompanyBuilding high(559);
    // Levels 559 to 563 each give way once, ending at 564. From 561 on the comparison is infinity
    // against infinity, which must count as reached.
    for (int tick = 0; tick < 5; ++tick) EXPECT_TRUE(high.Tick(INFINITY));
    EXPECT_EQ(high.level(), 564);
    EXPECT_TRUE(std::isinf(high.threshold()));
    EXPECT_FALSE(high.Tick(FLT_MAX));

    // The last int floor stays the last.
    CompanyBuilding top(INT_MAX);
    // One more floor would overflow int, so Tick has to refuse even an infinite total.
    EXPECT_FALSE(top.Tick(INFINITY));
    EXPECT_EQ(top.level(), INT_MAX);
    // A damaged level starts at floor 1.
    EXPECT_EQ(CompanyBuilding(0).level(), 1);
    EXPECT_EQ(CompanyBuilding(-5).level(), 1);
}

TEST(Company, TheFirstFloorAfterARetirementHasItsOwnThreshold) {
    CompanyBuilding building(30);
    building.Reset();
    EXPECT_EQ(building.level(), 1);
    // Floor 1 normally asks for about 38.17. The special value after Reset lasts until the first
    // floor is earned.
    EXPECT_FLOAT_EQ(building.threshold(), 98.415f);
    EXPECT_NE(building.threshold(), GameData::UpgradeBuild(1));
    EXPECT_FALSE(building.Tick(98.4f));
    EXPECT_TRUE(building.Tick(building.threshold()));
    EXPECT_EQ(building.threshold(), GameData::UpgradeBuild(2)) << "then the floors' own";
}

TEST(Company, FloorAchievements) {
    // Only the exact floor gives an id and 0 means none. As a Tick never skips a floor, no
    // milestone is jumped over.
    const std::pair<int, int> cases[] = {{4, 0},    {5, 1},     {10, 2},   {100, 3},
                                         {1000, 4}, {10000, 5}, {10001, 0}};
    for (auto [level, id] : cases) EXPECT_EQ(FloorAchievement(level), id) << level;
}

TEST(CompanyUpgrade, PricesMultipliersAndLabels) {
    struct Case {
        int level, price;
        const char *current, *next;
        int achievement;
    };
    // The price is 3 gems a level and the multiplier 1 + 0.2 a level: level 10 costs 30 and shows
    // 3.0, then 3.2. At INT_MAX the price stays at INT_MAX instead of overflowing, and the text
    // still shows tenths, which a float of that size cannot hold.
    const Case cases[] = {
        {0, 0, "1.0", "X 1.2", 0},
        {1, 3, "1.2", "X 1.4", 0},
        {3, 9, "1.6", "X 1.8", 10},
        {10, 30, "3.0", "X 3.2", 11},
        {INT_MAX, INT_MAX, "429496730.4", "X 429496730.6", 0},
    };
    for (const Case& c : cases) {
        CompanyUpgrade up{c.level};
        EXPECT_EQ(up.Price(), c.price) << c.level;
        EXPECT_EQ(up.PriceText(), "@" + std::to_string(c.price));
        EXPECT_EQ(up.CurrentText(), c.current);
        EXPECT_EQ(up.NextText(), c.next);
        EXPECT_EQ(up.Achievement(), c.achievement);
    }
    EXPECT_FLOAT_EQ(CompanyUpgrade{1}.Multiplier(), 1.2f);
    EXPECT_FALSE(CompanyUpgrade{INT_MAX}.CanGrow());
    EXPECT_EQ(CompanyUpgrade::CheckedLevel(-4), 0);
    EXPECT_EQ(CompanyUpgrade::CheckedLevel(7), 7);
}

}  // namespace
