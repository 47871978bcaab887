// The riot's countdown and its stored end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/etc/Riot.h"

namespace {

TEST(RiotClockTest, CountdownReadsHoursMinutesSecondsOfTheDay) {
    struct Case {
        int64_t remaining;
        const char* text;
    };
    const Case cases[] = {{86400, "00:00:00"}, {86399, "23:59:59"}, {3661, "01:01:01"},
                          {59, "00:00:59"},    {0, "00:00:00"},     {-5, "00:00:00"},
                          {90061, "01:01:01"}};
    for (const Case& c : cases) EXPECT_EQ(RiotCountdownText(c.remaining), c.text) << c.remaining;
    // Whole seconds of a clock with microseconds: a day on the second it starts.
    EXPECT_EQ(RiotRemaining(1000 + kRiotSeconds, 1000.75), 86400);
    EXPECT_EQ(RiotRemaining(1000 + kRiotSeconds, 1001.0), 86399);
    EXPECT_EQ(RiotRemaining(1000, 1000.5), 0);
    EXPECT_EQ(RiotRemaining(1000, 1001.5), -1);
}

TEST(RiotClockTest, StoredEndIsADayAtMost) {
    const double now = 1.8e9 + 0.5;
    EXPECT_EQ(RiotEndFrom(1.8e9 + 3600, now), 1'800'003'600);
    EXPECT_EQ(RiotEndFrom(1.7e9, now), 1'700'000'000);  // over: the first tick ends it
    EXPECT_EQ(RiotEndFrom(1.8e9 + 86400, now), 1'800'086'400);
    const int64_t aDay = 1'800'086'400;
    EXPECT_EQ(RiotEndFrom(1e300, now), aDay);
    EXPECT_EQ(RiotEndFrom(std::numeric_limits<double>::infinity(), now), aDay);
    EXPECT_EQ(RiotEndFrom(std::nan(""), now), aDay);
    EXPECT_EQ(RiotEndFrom(-1e300, now), 0);
}

}  // namespace
