// The stored PCs, on a fresh store: loading their levels and the retirement's reset.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "../../engine/support/LogCapture.h"
#include "engine/store/Store.h"
#include "game/economy/GameData.h"
#include "game/hacking/HackManager.h"
#include "game/hacking/HackSave.h"
#include "game/state/StoredKeys.h"

namespace {

using eng::test::LogCapture;

// googletest builds a new fixture for each test, so each one gets its own empty in-memory store
// and no key leaks from one test into the next.
class HackSave : public ::testing::Test {
  protected:
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
};

TEST_F(HackSave, LoadingPcsSetsEachStoredLevelAtOnce) {
    // A damaged or edited save: a level of two billion and a negative one.
    store->setInt("Hack1Level", 12);
    store->setInt("Hack2Level", -4);
    store->setInt("Hack3Level", 2000000000);
    store->setInt("Hack20Level", 1);
    HackManager pcs;
    pcs.AllCreate();
    // Capture starts just before the load, so the message naming Hack2Level has to come from
    // LoadHackLevels and not from the setup.
    LogCapture log;
    // The one-second bound rules out reaching level 2000000000 by buying upgrades one at a time.
    const auto start = std::chrono::steady_clock::now();
    const float total = LoadHackLevels(*store, pcs);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(log.contains("Hack2Level"));

    // PC 1 is exactly where twelve purchases leave it.
    Hacking bought;
    bought.CreateHack(1);
    for (int i = 0; i < 12; ++i) bought.Upgrade();
    EXPECT_EQ(pcs.at(0).level, 12);
    EXPECT_EQ(pcs.at(0).income, bought.income);
    EXPECT_EQ(pcs.at(0).price, bought.price);

    // A negative level leaves PC 2 as AllCreate made it, unbought and at its table price.
    EXPECT_EQ(pcs.at(1).level, 0);
    EXPECT_FALSE(pcs.at(1).bought);
    EXPECT_EQ(pcs.at(1).price, g_HackingData[1].price);

    const Hacking& huge = pcs.at(2);
    EXPECT_EQ(huge.level, 2000000000);
    EXPECT_EQ(huge.income, GameData::HackGPS(g_HackingData[2].income, 2000000000));
    EXPECT_EQ(huge.price, GameData::upgradeHack(g_HackingData[2].price, 2000000000));
    EXPECT_TRUE(huge.bought);

    float sum = 0;
    for (const Hacking& pc : pcs.hacks) sum += pc.income;
    EXPECT_EQ(total, sum);
    // PC 1 gives 12 x 1 and PC 3 gives 2000000000 x 5 = 1e10. Floats near 1e10 are 1024 apart, so
    // the 12 is rounded away; adding in PC order makes both sides round alike.
    EXPECT_EQ(total, 12.0f + 1e10f + g_HackingData[19].income);
    EXPECT_EQ(store->getInt("Hack2Level"), -4) << "the save itself is left alone";
}

TEST_F(HackSave, RetirementResetsTheStoredPcs) {
    // Level 9 differs from both values the reset writes, 1 and 0, so a PC it skipped would show.
    for (int n = 1; n <= 20; ++n) store->setInt(key::HackLevel(n).name, 9);
    SaveHackForRetirement(*store, 2);
    EXPECT_EQ(store->getInt("Hack1Level"), 1) << "PC 1 stays bought";
    for (int n = 2; n <= 20; ++n) EXPECT_EQ(store->getInt(key::HackLevel(n).name), 0) << n;
    EXPECT_EQ(store->getInt("HackUnlockIndex"), 2);
}

}  // namespace
