/*
 * Checks how a PC's level, income and price move together, and how the manager numbers its PCs and
 * sums their income. CreateHack puts a PC into its unbought state from the table; from there
 * Upgrade buys one level and SetLevel reaches a level in one step. Both ways must end in the same
 * state, so income and price are compared bit for bit there. The tests share no objects: each
 * builds the PCs or the manager it needs.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "game/economy/GameData.h"
#include "game/hacking/HackManager.h"

namespace {

// Stricter than ==, which takes 0 and -0 as equal and fails on two identical NaNs.
uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

TEST(Hacking, CreateHackSetsUnboughtPcFromTable) {
    Hacking pc;
    pc.CreateHack(7);
    EXPECT_EQ(pc.number, 7);
    EXPECT_EQ(pc.level, 0);
    EXPECT_EQ(pc.image, "ui/hacking/pc_07.png");
    EXPECT_EQ(pc.lockedImage, "ui/hacking/pc_07_locked.png");
    EXPECT_EQ(pc.NameImage(Language::English), "ui/hacking/pcname_07.png");
    EXPECT_EQ(pc.NameImage(Language::Korean), "ui_kor/hacking/pcname_07.png");
    EXPECT_EQ(pc.NameImage(Language::Japanese), "ui_jpn/hacking/pcname_07.png");
    EXPECT_EQ(pc.basePrice, 2.25e8f);
    EXPECT_EQ(pc.price, 2.25e8f);
    EXPECT_EQ(pc.baseIncome, 46000.0f);
    EXPECT_EQ(pc.income, 0.0f);
    EXPECT_FALSE(pc.bought);
}

TEST(Hacking, CreateHackOutOfRangeOnlyZeroesLevel) {
    // 0 and 21 lie just outside the valid numbers 1 to 20.
    for (int n : {0, 21, -3}) {
        Hacking pc;
        pc.CreateHack(3);
        pc.Upgrade();
        pc.CreateHack(n);
        EXPECT_EQ(pc.level, 0) << n;
        EXPECT_EQ(pc.number, 3) << n;
        // Still the price after the single Upgrade above, 1000 being PC 3's table price: only the
        // level went back.
        EXPECT_EQ(pc.price, GameData::upgradeHack(1000, 1)) << n;
        EXPECT_TRUE(pc.bought) << n;  // flags survive a reset, as the game relies on
    }
}

TEST(Hacking, UpgradePricesPcOne) {
    Hacking pc;
    pc.CreateHack(1);
    // Each price is 1.7 times the one before, such as 34 x 1.7 = 57.8 and 57.8 x 1.7 = 98.26. The
    // later ones are rounded to two decimals, hence the 0.01 tolerance.
    const float prices[] = {34, 57.8f, 98.26f, 167.04f, 283.97f};
    for (int i = 0; i < 5; ++i) {
        pc.Upgrade();
        EXPECT_EQ(pc.level, i + 1);
        EXPECT_EQ(pc.income, float(i + 1));
        EXPECT_NEAR(pc.price, prices[i], 0.01f) << "level " << i + 1;
        EXPECT_TRUE(pc.bought);
        EXPECT_TRUE(pc.notified);
    }
}

// Loading sets a level at once; it must leave exactly what that many purchases leave.
TEST(Hacking, SetLevelMatchesRepeatedUpgradesBitForBit) {
    for (int number : {1, 2, 9, 14, 20}) {
        Hacking bought;
        bought.CreateHack(number);
        for (int level = 1; level <= 300; ++level) {
            bought.Upgrade();
            // A new PC for every level, so SetLevel starts from the unbought state each time while
            // the other PC keeps climbing by single purchases.
            Hacking loaded;
            loaded.CreateHack(number);
            loaded.SetLevel(level);
            ASSERT_EQ(loaded.level, bought.level);
            ASSERT_EQ(Bits(loaded.income), Bits(bought.income)) << number << " @" << level;
            ASSERT_EQ(Bits(loaded.price), Bits(bought.price)) << number << " @" << level;
            ASSERT_EQ(loaded.bought, bought.bought);
            ASSERT_EQ(loaded.notified, bought.notified);
        }
    }
}

TEST(Hacking, SetLevelZeroOrNegativeLeavesPcUnbought) {
    for (int levels : {0, -1, -2000000000}) {
        Hacking pc;
        pc.CreateHack(4);
        pc.SetLevel(levels);
        EXPECT_EQ(pc.level, 0);
        EXPECT_EQ(pc.income, 0.0f);
        EXPECT_EQ(pc.price, 15000.0f);
        EXPECT_FALSE(pc.bought);
    }
}

TEST(Hacking, SetLevelHugeIsImmediateAndPriceless) {
    Hacking pc;
    pc.CreateHack(1);
    pc.SetLevel(2000000000);
    EXPECT_EQ(pc.level, 2000000000);
    // Exact equality works here: floats of this size are 128 apart, and 2000000000 is a multiple
    // of 128.
    EXPECT_EQ(pc.income, 2e9f);
    EXPECT_TRUE(std::isinf(pc.price));  // no gold can pay it
}

TEST(HackManager, AllCreateNumbersPcsAndTotalsIncome) {
    HackManager m;
    m.AllCreate();
    for (int i = 0; i < Hacking::kCount; ++i) {
        EXPECT_EQ(m.at(i).number, i + 1);
        EXPECT_EQ(m.at(i).price, g_HackingData[i].price);
    }
    EXPECT_EQ(m.TotalIncome(), 0.0f);
    m.at(0).Upgrade();
    m.at(2).SetLevel(3);
    // PC 1 at level 1 earns 1 and PC 3 at level 3 earns 3 x 5 = 15; the unbought PCs add 0.
    EXPECT_EQ(m.TotalIncome(), 1.0f + 15.0f);
}

}  // namespace
