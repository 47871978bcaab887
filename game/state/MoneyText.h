#pragma once
// The short text every amount of gold is shown as: at most three digits before the point
// and a thousands suffix ("K", "M", "B", "KB", ... "BU"). Single precision, as the
// counters are; formatting widens to double as printf does.
#include <string>

// wholeWhenSmall: below 1000 show no decimals, left-aligned in three characters ("7  ");
// otherwise, and whenever there is a suffix, two decimals. Used for amounts of gold;
// gold-per-second figures pass false. Infinity gives "infBU".
std::string DisplayGold(float value, bool wholeWhenSmall);

// The price variant: a price whose thousandths digit (after scaling) is not 0 is raised
// by 0.01 before rounding, so a price never shows less than it is to the hundredth.
std::string DisplayGold2(float value, bool wholeWhenSmall);
