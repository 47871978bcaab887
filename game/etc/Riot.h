#pragma once
// The riot's clock: a day of doubled income bought for gems. Times are Unix seconds.
#include <cstdint>
#include <string>

inline constexpr int kRiotPrice = 5;             // gems
inline constexpr int64_t kRiotSeconds = 86400;   // how long a riot lasts
inline constexpr float kRiotTickSeconds = 1.0f;  // the countdown's interval

// Whole seconds from `now` (the clock's whole second) to `end`.
int64_t RiotRemaining(int64_t end, double now);

// The countdown "%02d:%02d:%02d" of hours, minutes and seconds; the hours wrap at 24, so
// a full day reads 00:00:00. Time already past reads 00:00:00 too.
std::string RiotCountdownText(int64_t remaining);

// The riot's end time from the stored "unRiotTime". A riot lasts a day at most: a value
// that is not a number, or lies further ahead than a day from `now`, is taken as a day
// from now (logged).
int64_t RiotEndFrom(double stored, double now);
