/*
 * Checks the safe box's arithmetic without a running game: the level table, the gold a time away
 * puts in the box, and the helpers that measure and print that time. A box is either climbed with
 * CreateBox and repeated Upgrade calls or loaded in one step through BoxAt, and both routes must
 * agree to the bit. Settle then adds to what is already stored and stops at the capacity, so the
 * tests set the level first. Floats are compared by bits where the exact rounding matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "game/economy/GameData.h"
#include "game/safe/SafeBox.h"

namespace {

using Rates = std::array<float, Robber::kCount>;

// Copies the bytes out, since reading a float through an integer pointer is undefined in C++.
// Comparing the results catches a last-place difference that a tolerance would hide.
uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

SafeBox BoxAt(int levels) {
    SafeBox box;
    box.SetLevel(levels);
    return box;
}

// The capacity of a level as the table has it, worked out in double and rounded once:
// 1000 at level 1, 2 x 10^(n+2) from level 2 on.
double TableCapacity(int n) {
    // Level 1 breaks the pattern: the formula would give 2000 there. It first fits at level 2,
    // with 2 x 10^4 = 20000.
    return n == 1 ? 1000 : 2 * std::pow(10.0, n + 2);
}

TEST(SafeBox, CapacityAndPriceTableOverFortyLevels) {
    SafeBox box;
    box.CreateBox();
    EXPECT_EQ(box.level, 0);
    EXPECT_EQ(box.capacity, 0);
    EXPECT_EQ(box.price, 1000);
    EXPECT_EQ(box.nextCapacity, 1000);
    EXPECT_FALSE(box.bought);

    for (int n = 1; n <= 40; ++n) {
        box.Upgrade();
        SCOPED_TRACE(n);
        EXPECT_TRUE(box.bought);
        EXPECT_EQ(box.level, static_cast<float>(n));
        // Single precision: within a float's rounding of the table, or infinite beyond
        // the float range, never NaN.
        for (auto [got, want] : {std::pair{box.capacity, TableCapacity(n)},
                                 std::pair{box.price, std::pow(10.0, n + 3)},
                                 std::pair{box.nextCapacity, TableCapacity(n + 1)}}) {
            ASSERT_FALSE(std::isnan(got));
            // The figures leave the float range at different levels: at level 36 the price, 1e39,
            // is infinite while the capacity, 2e38, still fits.
            if (want > FLT_MAX * (1 + 1e-6)) {
                EXPECT_TRUE(std::isinf(got)) << got;
            } else {
                EXPECT_NEAR(got, want, want * 2e-6);
            }
        }
        // Loading a stored level gives the very same box, bit for bit (up to the highest
        // level a save loads, below).
        if (n > SafeBox::kHighestLevel) continue;
        // One SetLevel call stands against n Upgrade calls: if the two rounded differently, a
        // reload would change the player's box.
        SafeBox loaded = BoxAt(n);
        EXPECT_EQ(Bits(loaded.capacity), Bits(box.capacity));
        EXPECT_EQ(Bits(loaded.price), Bits(box.price));
        EXPECT_EQ(Bits(loaded.nextCapacity), Bits(box.nextCapacity));
        EXPECT_EQ(loaded.level, box.level);
    }
    // The published figures.
    EXPECT_EQ(BoxAt(1).capacity, 1000);
    EXPECT_EQ(BoxAt(1).price, 10000);
    EXPECT_EQ(BoxAt(2).capacity, 20000);
    EXPECT_EQ(BoxAt(2).price, 100000);
}

TEST(SafeBox, AbsurdLevelsLoadAsAnEmptyOrTheHighestBox) {
    for (int levels : {0, -1, INT_MIN}) {
        SafeBox box = BoxAt(levels);
        EXPECT_EQ(box.level, 0) << levels;
        EXPECT_FALSE(box.bought);
        EXPECT_EQ(box.price, 1000);
    }
    // The highest level is the last one whose figures are numbers.
    const SafeBox highest = BoxAt(SafeBox::kHighestLevel);
    EXPECT_TRUE(std::isfinite(highest.price) && std::isfinite(highest.nextCapacity));
    // Together with the line above, this pins the constant from both sides. With a price of
    // 10^(n+3), level 35 costs 1e38, which a float holds, and level 36 costs 1e39, which it does
    // not.
    EXPECT_TRUE(std::isinf(GameData::boxPrice(SafeBox::kHighestLevel + 1)));
    for (int levels : {SafeBox::kHighestLevel + 1, 1000, 1 << 24, INT_MAX}) {
        SafeBox box = BoxAt(levels);
        EXPECT_EQ(box.level, static_cast<float>(SafeBox::kHighestLevel)) << levels;
        EXPECT_EQ(box.capacity, highest.capacity);
        EXPECT_EQ(box.price, highest.price);
        EXPECT_TRUE(std::isfinite(box.capacity) && box.capacity > 0) << levels;
        // A whole week of the best crew fills no more than infinity, and shows as full.
        Rates rates{};
        rates.fill(1e30f);
        box.Settle(7 * 86400, rates);
        EXPECT_FALSE(std::isnan(box.stored));
        EXPECT_GE(box.stored, 0);
        EXPECT_FALSE(box.FillText().find("nan") != std::string::npos) << box.FillText();
    }
}

TEST(SafeBox, SettlementAddsOneShareARobberAndCaps) {
    const float robber1 = GameData::RobGPS(g_RobData[0].income, 1, g_RobData[0].speed);
    struct Case {
        const char* what;
        int levels;
        std::vector<int64_t> absences;  // settlements without collecting in between
        Rates rates;
        float stored;
        const char* fill;
    };
    Rates one{};
    one[0] = robber1;
    Rates none{};
    Rates strong{};
    strong[0] = 1000;
    // Robber 1's rate comes to about 1/3, so an hour gives 3600 x (1/3) / 50 = 24, or 2.4% of
    // 1000. A week would give 4032 and stops at 1000; the strong robber brings 800 twice and stops
    // there too. At level 2 a day's 576 of 20000 is 2.88%, shown as 2.9%.
    const Case cases[] = {
        {"robber 1 away an hour", 1, {3600}, one, 24.0f, "2.4%"},
        {"a minute", 1, {60}, one, 0.4f, "0.0%"},
        {"past the capacity", 1, {86400 * 7}, one, 1000, "100%"},
        {"nobody works", 1, {86400}, none, 0, "0.0%"},
        {"clock turned back", 1, {-3600}, one, 0, "0.0%"},
        {"two absences add up", 1, {3600, 3600}, one, 48.0f, "4.8%"},
        {"two absences re-cap", 1, {40, 40}, strong, 1000, "100%"},
        {"a bigger box", 2, {86400}, one, 576.0f, "2.9%"},
    };
    for (const Case& c : cases) {
        SafeBox box = BoxAt(c.levels);
        for (int64_t away : c.absences) box.Settle(away, c.rates);
        // Where 0 is expected the tolerance is 0 too, so idle robbers and a clock turned back must
        // leave exactly nothing.
        EXPECT_NEAR(box.stored, c.stored, c.stored * 1e-5f) << c.what;
        EXPECT_EQ(box.FillText(), c.fill) << c.what;
    }
}

TEST(SafeBox, SharesAreSinglePrecisionProductsAddedInRobberOrder) {
    Rates rates{};
    for (int i = 0; i < Robber::kCount; ++i) {
        rates[static_cast<size_t>(i)] =
            GameData::RobGPS(g_RobData[i].income, 3, g_RobData[i].speed);
    }
    const int64_t week = 7 * 86400;
    SafeBox box = BoxAt(40);  // infinite: nothing is capped
    box.Settle(week, rates);
    float expected = 0;
    // Dividing by 50 before multiplying, and summing from index 0 up, is part of the check:
    // another order can round differently and change the bits.
    for (float r : rates) expected = expected + static_cast<float>(week) * (r / 50.0f);
    EXPECT_EQ(Bits(box.stored), Bits(expected));
}

TEST(SafeBox, TheTimeAwayReadsInMinutesHoursOrDays) {
    // Only the two largest units show, cut and not rounded: 3 h 7 min 59 s reads 3h 07m. The
    // second unit is padded to two digits, and a negative time reads as 0m.
    const std::pair<int64_t, const char*> cases[] = {{-5, "0m"},
                                                     {59, "0m"},
                                                     {45 * 60, "45m"},
                                                     {3600, "1h 00m"},
                                                     {3 * 3600 + 7 * 60 + 59, "3h 07m"},
                                                     {86399, "23h 59m"},
                                                     {86400, "1d 00h"},
                                                     {2 * 86400 + 5 * 3600, "2d 05h"},
                                                     {INT64_MAX, "106751991167300d 15h"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(AwayText(seconds), text) << seconds;
}

TEST(SafeBox, SecondsAwayAreWholeAndANonNumberIsNoTime) {
    EXPECT_EQ(SecondsAway(1000, 400), 600);
    EXPECT_EQ(SecondsAway(1000, 400.7), 599);
    EXPECT_EQ(SecondsAway(1000, 2000), -1000);
    EXPECT_EQ(SecondsAway(1.7e9, 0), 1700000000);  // no stored time: since the epoch
    EXPECT_EQ(SecondsAway(1000, std::nan("")), 0);
    // An infinite difference has no integer value, and converting it directly would be undefined,
    // so the result must stop at the end of the int64_t range.
    EXPECT_EQ(SecondsAway(1000, -INFINITY), INT64_MAX);
    EXPECT_EQ(SecondsAway(1000, INFINITY), INT64_MIN);
}

}  // namespace
