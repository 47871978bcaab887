#pragma once
// The texts of the bank-job rows.
#include <cstdint>
#include <string>

// A robber's level: no decimals, left-aligned in three characters ("1  ").
std::string LevelText(float level);
// "GPS " and the rate one more level brings.
std::string NextRateText(float nextGoldPerSecond);
// Time left in prison as "HH:MM:SS"; a term already over reads "00:00:00".
std::string PrisonCountdown(int64_t secondsLeft);
