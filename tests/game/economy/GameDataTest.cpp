/*
 * Holds the economy formulas in GameData and the price and income tables to fixed figures, calling
 * the functions directly, with no game started. A broad check compares rounded figures within a
 * tolerance, and a second one compares exact floats, since a change of precision is far too small
 * for the first to notice. The others cover conversion to int, very large levels and table entries
 * next to a round number. The tables are only read and nothing is carried from one test to the
 * next, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "game/economy/GameData.h"

namespace {

// Gives formulas with different parameters one shape, int to float, so that a single loop can
// check them. A lambda binds the price, income or speed and leaves the level or count as the
// argument.
struct Formula {
    const char* name;
    std::function<float(int)> fn;
    std::vector<std::pair<int, double>> points;  // argument, the published rounded figure
};

TEST(GameData, PricesAndIncomesFollowTheTables) {
    const HackingData& pc1 = g_HackingData[0];
    const RobData& r1 = g_RobData[0];
    const RobData& r2 = g_RobData[1];
    // The figures show the shape of each curve. PC 1's price grows by a factor of 1.7 a level (20,
    // 34, 57.8), while robber 1's rises by a fixed 20, which is 0.4 of its base price of 50.
    const std::vector<Formula> formulas = {
        {"upgradeHack PC1",
         [&](int n) { return GameData::upgradeHack(pc1.price, n); },
         {{0, 20}, {1, 34}, {2, 57.8}, {3, 98.26}, {4, 167.04}, {5, 283.97}, {10, 4031.99}}},
        {"HackGPS PC1",
         [&](int n) { return GameData::HackGPS(pc1.income, n); },
         {{0, 0}, {1, 1}, {3, 3}}},
        {"HackGPS PC20",
         [](int n) { return GameData::HackGPS(g_HackingData[19].income, n); },
         {{2, 1.95600008e24}}},
        {"upgradeRob R1",
         [&](int n) { return GameData::upgradeRob(r1.price, n); },
         {{0, 50}, {1, 70}, {2, 90}, {4, 130}, {10, 250}}},
        {"upgradeRob R2",
         [&](int n) { return GameData::upgradeRob(r2.price, n); },
         {{1, 700}, {3, 1100}}},
        {"RobGPS R1",
         [&](int n) { return GameData::RobGPS(r1.income, n, r1.speed); },
         {{0, 0}, {1, 0.3333}, {2, 0.6667}, {3, 1.0}}},
        {"RobGPS R2",
         [&](int n) { return GameData::RobGPS(r2.income, n, r2.speed); },
         {{1, 2.5667}, {2, 5.1333}, {3, 7.7}}},
        {"boxMax",
         [](int n) { return GameData::boxMax(static_cast<float>(n)); },
         {{1, 1000}, {2, 10000}}},
        {"boxPrice",
         [](int n) { return GameData::boxPrice(static_cast<float>(n)); },
         {{0, 1000}, {1, 10000}}},
        {"UpgradeApply",
         [](int n) { return GameData::UpgradeApply(static_cast<float>(n)); },
         {{0, 1.0}, {1, 1.2}, {3, 1.6}, {10, 3.0}}},
        {"RetirePrice",
         GameData::RetirePrice,
         {{1, 0.015}, {10, 0.4743}, {11, 0.547}, {30, 2.4648}, {100, 15}, {1000, 474.34}}},
        {"UpgradeBuild",
         GameData::UpgradeBuild,
         {{1, 38.17},
          {2, 247.68},
          {3, 458.75},
          {5, 886.60},
          {10, 2007.27},
          {20, 4813.05},
          {30, 10475.68},
          {50, 106797.6},
          {100, 1.8827e8}}},
    };
    for (const Formula& f : formulas) {
        // The relative part of the tolerance scales with the figure, about 94,000 for 1.8827e8.
        // The absolute 1e-4 is what leaves any room at all where the figure is 0.
        for (auto [arg, expected] : f.points) {
            // The figures are rounded to three to five significant digits.
            EXPECT_NEAR(f.fn(arg), expected, std::fabs(expected) * 5e-4 + 1e-4)
                << f.name << "(" << arg << ")";
        }
    }
}

// Each of these bit patterns differs from what the same formula gives when computed in
// the other precision or in another order, so a change of rounding shows up here.
TEST(GameData, RoundsInTheGivenPrecision) {
    struct Case {
        const char* what;
        float actual;
        float expected;
    };
    // Hex literals name one exact float. The true product 57.8 would round to 0x1.ce6666p+5f, but
    // the power taken in single precision lands one float higher, at 0x1.ce6668p+5f, and that is
    // the value demanded.
    const std::vector<Case> cases = {
        {"upgradeHack(20, 2) single power", GameData::upgradeHack(20.0f, 2), 0x1.ce6668p+5f},
        {"upgradeRob(50, 8) double", GameData::upgradeRob(50.0f, 8), 210.0f},
        {"upgradeRob(50, 9) double", GameData::upgradeRob(50.0f, 9), 230.0f},
        {"RobGPS(20, 5, 1) left to right", GameData::RobGPS(20.0f, 5, 1.0f), 0x1.aaaaaap+0f},
        {"UpgradeApply(9) double", GameData::UpgradeApply(9.0f), 0x1.666666p+1f},
        {"UpgradeBuild(1) double linear term", GameData::UpgradeBuild(1), 0x1.3163fep+5f},
        {"UpgradeBuild(2) single power", GameData::UpgradeBuild(2), 0x1.ef5e24p+7f},
        {"UpgradeBuild(100) single power", GameData::UpgradeBuild(100), 0x1.6717dp+27f},
        {"RetirePrice(10) single", GameData::RetirePrice(10), 0x1.e5b9dp-2f},
    };
    // EXPECT_EQ and not EXPECT_FLOAT_EQ, which accepts neighbours up to four floats away and would
    // hide these differences.
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(GameData, GemPricesTruncateAndNeverOverflow) {
    struct Case {
        float level;
        int gems;
    };
    // A level costs three gems and the product is truncated, not the level: 0.9 gives 2.7 and so
    // 2, where cutting the level first would give 0. Converting a float beyond the int range, or
    // NaN, is undefined in C++, so the last three rows need handling before the cast.
    const std::vector<Case> cases = {
        {0, 0},
        {1, 3},
        {2, 6},
        {5, 15},
        {10, 30},
        {0.9f, 2},
        // Far outside any real company level the price saturates instead of wrapping.
        {1e30f, INT_MAX},
        {INFINITY, INT_MAX},
        {NAN, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(GameData::UpgradePrice(c.level), c.gems) << c.level;
}

TEST(GameData, AHaulIsPaidForWholeTrips) {
    struct Case {
        float speed;
        int trips;
    };
    // 0.6f is a hair above 0.6, so single-precision 60 / 0.6f truncates to 99.
    const std::vector<Case> cases = {{1, 60}, {2, 30}, {1.8f, 33}, {25, 2}, {0.6f, 99}, {2.2f, 27}};
    for (const Case& c : cases) EXPECT_EQ(GameData::tripsPerHaul(c.speed), c.trips) << c.speed;

    // Dividing by a speed of zero has no finite result, so the count saturates at the largest int.
    EXPECT_EQ(GameData::tripsPerHaul(0.0f), INT_MAX);
}

TEST(GameData, HugeLevelsGiveHugeNumbersNotGarbage) {
    // The level fits an int, but twenty times it does not, so the arithmetic has to be done in
    // floating point. For robber 1 that is 50 + 20 * 2e9, and the 50 vanishes because floats near
    // 4e10 lie 4096 apart.
    const int level = 2000000000;
    EXPECT_EQ(GameData::upgradeHack(g_HackingData[0].price, level), INFINITY);
    EXPECT_EQ(GameData::HackGPS(g_HackingData[0].income, level), 2e9f);
    EXPECT_EQ(GameData::upgradeRob(g_RobData[0].price, level), 4e10f);
    EXPECT_TRUE(std::isfinite(GameData::RobGPS(g_RobData[27].income, level, g_RobData[27].speed)));
}

// The tables hold the exact single-precision values, including the ones just off a
// round number; a typo of 5e20 for 4.9999997e20 would pass every formula test above.
TEST(GameData, TablesHoldTheNearRoundValues) {
    // Each literal is the float nearest to the round number, and the entry must be a different
    // one. Near 5e20 neighbouring floats differ by less than one part in ten million, far inside
    // the tolerance used for the formulas.
    EXPECT_NE(g_HackingData[13].price, 1.52e20f);
    EXPECT_NE(g_HackingData[19].income, 9.78e23f);
    EXPECT_NE(g_RobData[19].price, 5e20f);
    EXPECT_NE(g_RobData[25].price, 5e26f);
    EXPECT_NE(g_RobData[17].income, 1.8e16f);
    // Starting from 0 also requires the first price to be positive. The comparison is strict, so
    // two equal neighbours fail.
    float last = 0;
    for (const RobData& r : g_RobData) {
        EXPECT_GT(r.price, last) << "hiring prices rise with the robber number";
        last = r.price;
    }
}

}  // namespace
