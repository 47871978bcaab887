#pragma once
// The one wall clock the game reads. Everything that asks "what time is it" goes
// through a Clock handed out by the Context, so tests can set the hour, jump days
// ahead or turn the clock back.
#include <cstdint>

namespace eng {

// Calendar time in the local time zone.
struct LocalTime {
    int year = 1970;  // full year, e.g. 2026
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;   // 0..59
    int second = 0;   // 0..60 (a leap second reads 60)
    int weekday = 4;  // 0 = Sunday
    bool operator==(const LocalTime&) const = default;
};

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since the Unix epoch, microseconds in the fraction.
    virtual double now() const = 0;
    // now() converted to the local time zone (follows TZ).
    LocalTime localTime() const { return toLocal(now()); }

    // Any Unix time in the local time zone; the fraction is dropped.
    static LocalTime toLocal(double unixSeconds);
};

// The machine's real-time clock.
class SystemClock final : public Clock {
  public:
    double now() const override;
};

// A clock that moves only when told to: tests and the headless runner, which
// advances it by each frame's time.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(double unixSeconds = 0) : now_(unixSeconds) {}
    double now() const override { return now_; }
    void set(double unixSeconds) { now_ = unixSeconds; }
    // Negative steps turn the clock back.
    void advance(double seconds) { now_ += seconds; }
    // Sets the clock to a local calendar time (mktime in the current TZ; out-of-range
    // fields carry over as mktime does, e.g. month 13 is January of the next year).
    // Returns false, leaving the clock alone, if the time cannot be represented.
    bool setLocal(int year, int month, int day, int hour, int minute, int second);

  private:
    double now_;
};

}  // namespace eng
