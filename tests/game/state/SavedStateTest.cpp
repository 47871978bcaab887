/*
 * Checks how the saved game's counters, gems and local time are stored and read back, and what
 * comes out when a stored value is damaged or absurd. Most tests share a fixture with a fresh
 * in-memory store; values are written straight into it, read through the game's own functions and
 * compared with the gold globals or the returned number. A log capture opened around a read shows
 * whether a correction was reported. The gem tests use one shared manager, which has to be
 * attached to a store before it can load or save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "../../engine/support/LogCapture.h"
#include "../../engine/support/TempDir.h"
#include "engine/base/Log.h"
#include "engine/device/Clock.h"
#include "engine/store/Store.h"
#include "game/state/DataManager.h"
#include "game/state/GameTime.h"
#include "game/state/Money.h"
#include "game/state/StoredKeys.h"

namespace {

using eng::test::LogCapture;

// Counts lines, not occurrences: a line holding the text twice still adds one.
long linesWith(const LogCapture& log, const std::string& part) {
    return std::count_if(log.lines.begin(), log.lines.end(),
                         [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

class SavedState : public ::testing::Test {
  protected:
    // The gold counters are globals and outlive a test, so they are cleared here along with the
    // new store; otherwise a sum such as 5 - 3 would start from the previous test's gold.
    void SetUp() override {
        pGold = pTotalGold = pAllTotalGold = 0;
        store = eng::Store::inMemory();
    }
    std::unique_ptr<eng::Store> store;
};

TEST(StoredKeyCatalogue, EveryKeyNameIsUnique) {
    std::set<std::string> names;
    for (const StoredKeyInfo& k : kStoredKeys) {
        if (!k.family) {
            EXPECT_TRUE(names.insert(std::string(k.name)).second) << k.name;
            continue;
        }
        // Fatal, because a reversed range would run the loop below zero times and pass without
        // checking a name.
        ASSERT_LE(k.first, k.last) << k.name;
        for (int n = k.first; n <= k.last; ++n) {
            char buf[64];
            // A family's name is a printf format for its number: 20 turns the HackLevel one into
            // "Hack20Level". Expanding every number also finds a clash between a family member and
            // a plain key.
            std::snprintf(buf, sizeof buf, std::string(k.name).c_str(), n);
            EXPECT_TRUE(names.insert(buf).second) << buf;
        }
    }
    EXPECT_EQ(key::HackLevel(20).name, "Hack20Level");
    EXPECT_EQ(key::isFired(0).name, "isFired0");
}

TEST_F(SavedState, MoneyCountersRoundTripAndADamagedValueReadsAsZero) {
    pGold = 12.5f;
    pTotalGold = INFINITY;
    pAllTotalGold = 3e38f;
    WriteMoneyCounters(*store);
    EXPECT_EQ(store->getFloat("Gold"), 12.5f);
    EXPECT_EQ(store->getFloat("TotalGold"), INFINITY);

    // The same three amounts go under the second set of keys. Later rounds damage StopGold alone,
    // so the infinite total and the 3e38 are read afresh from the store each time.
    WriteMoneyCounters(*store, kStopMoney);
    // The game makes none of these: each reads as 0, said in the log.
    for (float damaged : {NAN, -5.0f, -INFINITY}) {
        SCOPED_TRACE(damaged);
        store->setFloat("StopGold", damaged);
        LogCapture log;
        ReadMoneyCounters(*store, kStopMoney);
        EXPECT_EQ(pGold, 0.0f);
        EXPECT_EQ(pTotalGold, FLT_MAX);  // beyond every amount: the largest there is
        EXPECT_EQ(pAllTotalGold, 3e38f);
        EXPECT_TRUE(log.contains("StopGold"));
        const float kept = store->getFloat("StopGold");
        // NaN is unequal even to itself, so that case needs isnan on both sides.
        EXPECT_TRUE(kept == damaged || (std::isnan(kept) && std::isnan(damaged)))
            << "the save itself is left alone";
    }
}

// Amounts and counts no play makes are bounded where they are read, each said once in the
// log; the save itself is left as it is until the game stores the value again.
TEST_F(SavedState, AbsurdStoredAmountsAndCountsAreBoundedWhereTheyAreRead) {
    const struct {
        double stored;
        float read;
    } gold[] = {{INFINITY, FLT_MAX}, {1e300, FLT_MAX}, {3e38, 3e38f}, {-1e300, 0}, {7, 7}};
    for (const auto& c : gold) {
        SCOPED_TRACE(c.stored);
        store->setDouble("Gold", c.stored);
        LogCapture log;
        EXPECT_EQ(ReadMoney(*store, key::Gold), c.read);
        // A line is due only when the value was changed: 3e38 is below FLT_MAX (about 3.4e38) and
        // stays silent, while infinity is cut to FLT_MAX and logged once.
        EXPECT_EQ(linesWith(log, "Gold"), c.read == static_cast<float>(c.stored) ? 0 : 1);
    }
    const struct {
        int stored, read;
    } taps[] = {{INT_MIN, 0}, {-1, 0}, {0, 0}, {321, 321}, {INT_MAX, INT_MAX}};
    for (const auto& c : taps) {
        SCOPED_TRACE(c.stored);
        store->setInt("TouchCount", c.stored);
        LogCapture log;
        // The last argument is the upper bound and is itself allowed, so INT_MAX comes back
        // unchanged and unlogged.
        EXPECT_EQ(ReadCount(*store, key::TouchCount, INT_MAX), c.read);
        EXPECT_EQ(linesWith(log, "TouchCount"), c.stored == c.read ? 0 : 1);
    }
    DataManager& gems = DataManager::shared();
    gems.attach(*store);
    for (const auto& [stored, read] : {std::pair{INT_MIN, 0}, std::pair{-3, 0},
                                       std::pair{INT_MAX, INT_MAX}, std::pair{25, 25}}) {
        store->setInt("GlobalGem", stored);
        gems.LoadGem();
        EXPECT_EQ(gems.GetGem(), read) << stored;
    }
    // The manager outlives this test but the store does not, so it must let go before the fixture
    // is destroyed.
    gems.detach();
}

TEST_F(SavedState, IncomeGoesToAllThreeCountersAndSpendingNeverMakesNaN) {
    AddGold(*store, 5);
    SpendGold(*store, 3);
    EXPECT_EQ(pGold, 2.0f);
    EXPECT_EQ(pTotalGold, 5.0f);
    EXPECT_EQ(pAllTotalGold, 5.0f);

    LogCapture log;
    AddGold(*store, NAN);
    // A NaN income is dropped whole: the 2 left from 5 - 3 stays, and the log says so.
    EXPECT_EQ(pGold, 2.0f);
    EXPECT_FALSE(log.lines.empty());

    AddGold(*store, INFINITY);
    SpendGold(*store, INFINITY);  // infinite gold buys an infinitely priced level
    // Plain subtraction of infinity from infinity would give NaN; the purchase has to leave 0.
    EXPECT_EQ(pGold, 0.0f);
    EXPECT_EQ(pTotalGold, INFINITY);
    AddGold(*store, INFINITY);
    SpendGold(*store, 1e30f);
    EXPECT_EQ(pGold, INFINITY);
}

TEST_F(SavedState, GemsRoundTripThroughTheSaveFile) {
    const eng::test::TempDir dir("qrn-gems");
    const std::string path = dir.file("save.sqlite");
    DataManager& gems = DataManager::shared();
    {
        // The block closes the file before it is opened again below, so the 37 read there comes
        // from disk.
        eng::OpenReport report;
        auto file = eng::Store::open(path, report);
        ASSERT_TRUE(file) << report.message;
        gems.attach(*file);
        gems.SetGem(37);
        EXPECT_EQ(file->getInt("GlobalGem"), 37);
        gems.detach();
    }
    // Another store knows nothing of them; the count in memory stays until loaded.
    gems.attach(*store);
    // Attaching alone loads nothing; LoadGem then replaces the count with the 0 of a store that
    // has no such key.
    EXPECT_EQ(gems.GetGem(), 37);
    gems.LoadGem();
    EXPECT_EQ(gems.GetGem(), 0);
    gems.detach();
    {
        eng::OpenReport report;
        auto file = eng::Store::open(path, report);
        ASSERT_TRUE(file) << report.message;
        gems.attach(*file);
        gems.LoadGem();
        EXPECT_EQ(gems.GetGem(), 37);
        gems.detach();
    }
}

TEST_F(SavedState, GemsWithoutAStoreAreKeptAndTheLossIsLogged) {
    DataManager& gems = DataManager::shared();
    // Detached explicitly, since the shared manager's state does not depend on this fixture.
    // Without a store SetGem still changes the count in memory, and LoadGem leaves it as it is.
    gems.detach();
    LogCapture log;
    gems.SetGem(4);
    EXPECT_EQ(gems.GetGem(), 4);
    EXPECT_TRUE(log.contains("not saved"));
    gems.LoadGem();
    EXPECT_EQ(gems.GetGem(), 4);
}

TEST(GameTimeTest, ReadsFullYearAndMonthsFromOne) {
    eng::ManualClock clock;
    ASSERT_TRUE(clock.setLocal(2015, 12, 31, 23, 59, 30));
    GameTime time(clock);
    const eng::LocalTime& t = time.getnowTime();
    EXPECT_EQ(t.year, 2015);
    EXPECT_EQ(t.month, 12);
    EXPECT_EQ(t.day, 31);
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    // From 23:59:30 a minute leads to 00:00:30 on 1 January 2016. lastTime is asked before
    // getnowTime, because the latter refreshes what it returns.
    clock.advance(60);
    EXPECT_EQ(time.lastTime().year, 2015) << "kept until read again";
    EXPECT_EQ(time.getnowTime().year, 2016);
    EXPECT_EQ(time.lastTime().month, 1);
}

}  // namespace
