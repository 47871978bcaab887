// The player bot plays the real game through its taps: a simulated day from the first start
// holds every invariant and leaves a report of the whole run; one seed plays one game.
#include <gtest/gtest.h>

#include <regex>

#include "../game/GameFixture.h"
#include "Bot.h"

namespace {

class BotPlay : public GameTest {
  protected:
    // A first start (logo, intro and title included) at the first session of `profile`'s
    // day, then the bot for `hours`; its report in `report`, "" or what broke.
    std::string Play(const std::string& profile, double hours, uint64_t seed, std::string& report) {
        options.seed = seed;
        pGold = pTotalGold = pAllTotalGold = 0;  // the program's counters, as a new process has
        Open();
        BotOptions o;
        EXPECT_TRUE(BotProfileNamed(profile, o.profile));
        o.hours = hours;
        o.seed = seed;
        const int first = o.profile.day.front().startMinute;
        EXPECT_TRUE(h->setLocalTime(2026, 1, 5, first / 60, first % 60, 0));
        Launch();
        Bot bot(
            o, [this]() -> eng::Harness& { return *h; }, [] { return std::string(); });
        std::string failure = bot.Play();
        report = bot.Report();
        return failure;
    }
    static double Field(const std::string& report, const std::string& name) {
        std::smatch m;
        const std::regex re("\"" + name + "\":([0-9.e+-]+)");
        return std::regex_search(report, m, re) ? std::stod(m[1]) : -1;
    }
};

TEST_F(BotPlay, ADayFromTheFirstStartHoldsEveryInvariantAndReportsTheRun) {
    std::string report;
    ASSERT_EQ(Play("default", 24, 3, report), "");
    // It played through the game's own buttons: the intro, PCs, robbers, the safe box.
    EXPECT_GT(h->store().getInt("Hack1Level"), 1);
    EXPECT_GT(h->store().getInt("Rob1Level"), 0);
    EXPECT_GT(h->store().getInt("SafeLevel"), 1);
    for (const char* part :
         {"\"profile\":{\"name\":\"default\"", "\"milestones\":{", "\"first hire\":",
          "\"floor 10\":", "\"timeSpent\":{", "\"retirements\":[", "\"samples\":[[",
          "\"sampleFields\":[\"hour\",\"gold\",\"totalGold\",\"allTotalGold\",\"goldPerSecond\","
          "\"floor\",\"gems\",\"retirements\",\"endings\",\"blacklist\",\"online\"]"}) {
        EXPECT_NE(report.find(part), std::string::npos) << part << " in " << report.substr(0, 600);
    }
    // Every simulated second is counted once: play and absence add up to the day.
    const double counted = Field(report, "away") + Field(report, "buying") +
                           Field(report, "events") + Field(report, "tapping and waiting for money");
    EXPECT_NEAR(counted, 24 * 3600, 120);
    EXPECT_GT(Field(report, "checks"), 95 * 60 - 60);  // an invariant check a second of play
}

TEST_F(BotPlay, TheSameSeedPlaysTheSameRun) {
    std::string first, second;
    ASSERT_EQ(Play("casual", 12, 5, first), "");
    Stop();
    std::filesystem::remove(options.savePath);
    ASSERT_EQ(Play("casual", 12, 5, second), "");
    EXPECT_EQ(first, second);
}

TEST(BotSessions, ADayIsAListOfStartsAndLengthsThatDoNotOverlap) {
    struct Case {
        const char* text;
        bool ok;
        int sessions;
    } cases[] = {
        {"07:30+15", true, 1},
        {"18:00+40,07:30+15", true, 2},  // sorted
        {"23:30+60,07:00+10", true, 2},  // through midnight, short of the next day's first
        {"07:30+15,07:40+5", false, 0},
        {"23:30+60,00:10+5", false, 0},  // overlaps
        {"24:00+5", false, 0},
        {"07:60+5", false, 0},
        {"07:30+0", false, 0},
        {"07:30", false, 0},
        {"", false, 0},
        {"7:30+5x", false, 0},
    };
    for (const Case& c : cases) {
        std::vector<BotSession> day;
        EXPECT_EQ(ParseBotSessions(c.text, day), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(static_cast<int>(day.size()), c.sessions) << c.text;
        }
    }
    BotProfile p;
    EXPECT_FALSE(BotProfileNamed("speedrunner", p));
    EXPECT_TRUE(BotProfileNamed("idle", p));
}

}  // namespace
