/*
 * Converts between Unix seconds and local calendar fields through the C library, and reads the
 * system time. Both directions shift the fields, as the C structure counts years from 1900 and
 * months from 0.
 */
#include "engine/device/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace eng {

LocalTime Clock::toLocal(double unixSeconds) {
    // A plain cast would round towards zero; floor puts -0.5 in second -1, where it belongs.
    std::time_t t = static_cast<std::time_t>(std::floor(unixSeconds));
    std::tm tm{};
    // A time that cannot be converted yields the default LocalTime.
    if (!localtime_r(&t, &tm)) return LocalTime{};
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                     tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

double SystemClock::now() const {
    using namespace std::chrono;
    auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<double>(us) / 1e6;
}

bool ManualClock::setLocal(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;  // let the zone's rules decide
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) {
        // -1 is also one second before the epoch; tell the two apart by the fields.
        std::tm check{};
        std::time_t minusOne = -1;
        // mktime has normalised `tm` in place on success, so its fields can be compared directly.
        // In UTC this moment is 23:59:59 on 31 December 1969.
        if (!localtime_r(&minusOne, &check) || check.tm_year != tm.tm_year ||
            check.tm_mday != tm.tm_mday || check.tm_sec != tm.tm_sec)
            return false;
    }
    now_ = static_cast<double>(t);
    return true;
}

}  // namespace eng
