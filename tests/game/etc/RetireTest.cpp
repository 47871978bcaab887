// Retirement's arithmetic: the gem bonus, the first floor after it, the counts'
// achievements.
#include <gtest/gtest.h>

#include <climits>

#include "game/economy/GameData.h"
#include "game/etc/Retire.h"
#include "game/state/Money.h"

namespace {

TEST(RetireBonusTest, RoundsThePriceHalfUpOnItsFirstDecimal) {
    struct Case {
        int level, gems;
    };
    const Case cases[] = {{0, 0},    {1, 0},      {29, 2}, {30, 2},  {31, 3},
                          {100, 15}, {1000, 474}, {-1, 0}, {-30, 0}, {INT_MIN, 0}};
    for (const Case& c : cases) EXPECT_EQ(RetireBonus(c.level), c.gems) << "floor " << c.level;
    // Beyond the bonus an int can hold the player still gets the most there is.
    EXPECT_EQ(RetireBonus(INT_MAX), INT_MAX);
    int previous = 0;
    // Levels run 1, 2, 4, 7, 11 and so on, each about half as large again, so a few dozen steps
    // cover two million floors and level * 3 stays well inside an int.
    for (int level = 1; level < 2'000'000; level = level * 3 / 2 + 1) {
        const int bonus = RetireBonus(level);
        EXPECT_GE(bonus, previous) << level;
        // Rounding moves the bonus at most half a gem from the price; the relative part leaves
        // room for float error once prices are large.
        EXPECT_NEAR(bonus, GameData::RetirePrice(level),
                    0.5f + GameData::RetirePrice(level) * 1e-6f);
        previous = bonus;
    }
}

TEST(RetireBonusTest, CountsUnlockTheirAchievementsOnce) {
    // 0 means no achievement. Running on to 12 shows that a count beyond 1, 3 or 10 unlocks
    // nothing again.
    for (int count = 0; count <= 12; ++count) {
        EXPECT_EQ(RetireAchievement(count), count == 1 ? 12 : count == 10 ? 13 : 0) << count;
        EXPECT_EQ(EndingAchievement(count), count == 1 ? 6 : count == 3 ? 7 : 0) << count;
    }
    EXPECT_EQ(AddGems(10, 474), 484);
    // Sums stop at the ends of an int instead of wrapping.
    EXPECT_EQ(AddGems(INT_MAX - 1, 474), INT_MAX);
    EXPECT_EQ(AddGems(INT_MIN + 1, -5), INT_MIN);
}

}  // namespace
