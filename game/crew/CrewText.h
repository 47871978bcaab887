#pragma once
// The texts of the bank-job rows.
#include <string>

// A robber's level: no decimals, left-aligned in three characters ("1  ").
std::string LevelText(float level);
// "GPS " and the rate one more level brings.
std::string NextRateText(float nextGoldPerSecond);
// Time left in prison as "HH:MM:SS", its whole seconds (100.7 reads "00:01:40"); a term
// already over reads "00:00:00".
std::string PrisonCountdown(double secondsLeft);
