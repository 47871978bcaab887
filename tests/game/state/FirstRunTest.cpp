// A first-run marker damaged in the save never gives its group its first values again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <string>

#include "../../engine/support/LogCapture.h"
#include "../GameFixture.h"

namespace {

class FirstRun : public GameTest {
  protected:
    // Runs `sql` on the save while no game has it open.
    void OnSave(const std::string& sql) {
        Stop();
        sqlite3* db = nullptr;
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_EQ(sqlite3_open(options.savePath.c_str(), &db), SQLITE_OK);
        // EXPECT rather than ASSERT, so the close below still runs after an SQL error. An UPDATE
        // that matches no row also returns SQLITE_OK.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

// Seeds a save with its markers set, records the group's values from the running game, damages
// each marker in a different way while the game is stopped, then starts again and compares.
TEST_F(FirstRun, ADamagedMarkerWithItsGroupPresentIsMendedAndNothingIsReset) {
    Start([](eng::Store& s) {
        Levels("Hack", {3, 2}, 3)(s);
        Levels("Rob", {2}, 2)(s);
        s.setBool("Build_Check", true);
        s.setInt("BuildLevel", 4);
        s.setBool("Gold_Check", true);
        s.setInt("TouchCount", 321);
        s.setFloat("Gold", 5000);
    });
    const std::vector<std::string> group = {"Hack1Level",     "Hack2Level", "HackUnlockIndex",
                                            "Rob1Level",      "BuildLevel", "TouchCount",
                                            "RobUnlockIndex", "Gold"};
    // Read after the first start, so only what the second start changes counts as a reset.
    std::map<std::string, double> before;
    for (const auto& k : group) before[k] = h->store().getDouble(k);
    // Two known values show the seed took; otherwise equal defaults before and after would pass.
    ASSERT_EQ(before["HackUnlockIndex"], 3);
    ASSERT_EQ(before["TouchCount"], 321);

    // NULL, text and blob values, as a damaged save holds them.
    OnSave(
        "UPDATE settings SET value = NULL WHERE key = 'Hack_Check';"
        "UPDATE settings SET value = 'yes' WHERE key = 'Rob_Check';"
        "UPDATE settings SET value = x'0001' WHERE key = 'Build_Check';"
        "UPDATE settings SET type = 'string', value = '' WHERE key = 'Gold_Check';");
    // Must exist before Start, since the damage is reported while the game starts.
    eng::test::LogCapture log;
    Start();
    for (const char* marker : {"Hack_Check", "Rob_Check", "Build_Check", "Gold_Check"}) {
        SCOPED_TRACE(marker);
        EXPECT_TRUE(h->store().getBool(marker));
        // Exactly one report for each marker: silence fails, and so does a repeat.
        EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                                [&](const std::string& l) {
                                    return l.find(std::string("\"") + marker + "\" is damaged") !=
                                           std::string::npos;
                                }),
                  1);
    }
    for (const auto& k : group) EXPECT_EQ(h->store().getDouble(k), before[k]) << k;
    // The running game's own count, besides the stored one.
    EXPECT_EQ(frame().touchCount, 321);
}

}  // namespace
