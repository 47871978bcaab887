/*
 * Checks conversion between local calendar time and Unix seconds in fixed time zones, and that the
 * system clock counts seconds with a fraction. ZoneScope swaps the process-wide TZ variable, so it
 * must be in place before a clock converts and outlive the checks. ManualClock is set from
 * calendar fields, moved by seconds and read back in both forms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/device/Clock.h"

using eng::LocalTime;
using eng::ManualClock;

namespace {

// Sets TZ for one scope; POSIX zone strings need no zone database.
class ZoneScope {
  public:
    explicit ZoneScope(const char* tz) {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        // Copied, because the pointer from getenv may go stale once setenv changes the variable.
        if (had_) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneScope() {
        if (had_) {
            setenv("TZ", old_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    bool had_ = false;
    std::string old_;
};

TEST(Clock, TheLastMinuteOfTheYearInSeveralZones) {
    struct Case {
        const char* tz;
        double unix;  // 2015-12-31 23:59:00 local
    };
    // The same local minute falls 32400 s earlier than UTC in KST-9 (nine hours ahead) and 18000 s
    // later in EST (five hours behind).
    const Case cases[] = {
        {"UTC0", 1451606340},
        {"KST-9", 1451573940},
        {"EST5EDT,M3.2.0,M11.1.0", 1451624340},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tz);
        ZoneScope zone(c.tz);
        ManualClock clock;
        ASSERT_TRUE(clock.setLocal(2015, 12, 31, 23, 59, 0));
        EXPECT_EQ(clock.now(), c.unix);
        EXPECT_EQ(clock.localTime(), (LocalTime{2015, 12, 31, 23, 59, 0, 4}));

        clock.advance(60.5);  // into the new year, with a fraction that reads as whole seconds
        EXPECT_EQ(clock.localTime(), (LocalTime{2016, 1, 1, 0, 0, 0, 5}));
        clock.advance(-86400);  // turned back a day
        EXPECT_EQ(clock.localTime(), (LocalTime{2015, 12, 31, 0, 0, 0, 4}));
    }
}

TEST(Clock, SetLocalFollowsSummerTimeAndCarriesOver) {
    ZoneScope zone("EST5EDT,M3.2.0,M11.1.0");
    ManualClock clock;
    ASSERT_TRUE(clock.setLocal(2016, 7, 4, 12, 0, 0));
    EXPECT_EQ(clock.now(), 1467648000);  // 16:00 UTC: summer time is UTC-4
    // Month 13 of 2015 rolls over into January 2016.
    ASSERT_TRUE(clock.setLocal(2015, 13, 1, 0, 0, 0));
    EXPECT_EQ(clock.localTime().year, 2016);
    EXPECT_EQ(clock.localTime().month, 1);
}

TEST(Clock, TheSystemClockIsInSecondsWithAFraction) {
    eng::SystemClock clock;
    double a = clock.now();
    EXPECT_NEAR(a, static_cast<double>(std::time(nullptr)), 2.0);
    double b = a;
    // Spins until the reading changes; a clock of whole seconds would either not move here or jump
    // by a full second and fail the 0.01 bound.
    for (int i = 0; i < 1000000 && b == a; ++i) b = clock.now();
    EXPECT_GT(b, a);
    EXPECT_LT(b - a, 0.01) << "not microseconds";
}

}  // namespace
