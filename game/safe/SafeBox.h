#pragma once
// The safe box: what the crew earns while the game is closed waits in it, up to its
// capacity, until the player collects it. Every upgrade multiplies the capacity by ten
// (the first by twenty: the permanent doubling of the box starts at level 2).
//
// Gold is single precision, as every counter is. A capacity beyond the float range is
// infinite; nothing here ever yields NaN or a negative amount.
#include <array>
#include <cstdint>
#include <string>

#include "game/crew/Robber.h"

class RobManager;

class SafeBox {
  public:
    // The last level whose price and capacities a float still holds (the price of level 36
    // and the capacity after it are beyond the float range).
    static constexpr int kHighestLevel = 35;

    bool bought = false;     // set by every upgrade
    bool markShown = false;  // the affordable mark over the safe tab; cleared by upgrades
    float level = 0;         // whole values; stored as "SafeLevel"
    float price = 0;         // gold for the next upgrade
    float stored = 0;        // gold waiting to be collected; stored as "SafeWaiting"
    float capacity = 0;      // the most the box holds now
    float nextCapacity = 0;  // the capacity after the next upgrade

    // Level 0, empty, capacity 0; the first upgrade gives 1000 and costs 1000.
    void CreateBox();
    // One level more: the capacity the previous level promised, the next price and the
    // next capacity. The caller pays and stores the level.
    void Upgrade();
    // What CreateBox and `levels` upgrades leave, at the same cost for any count (loading
    // a save). levels <= 0 leaves the created box; more than kHighestLevel (a damaged
    // save) is logged and loads as kHighestLevel.
    void SetLevel(int levels);

    // The settlement of a time away: each robber yields one fiftieth of its gold per
    // second for every whole second, shares added in robber order in single precision,
    // then the box is capped. One product per robber, whatever the time away; nothing
    // for 0 seconds or less. `rates` holds 0 for robbers that earn nothing.
    void Settle(int64_t secondsAway, const std::array<float, Robber::kCount>& rates);
    bool Full() const { return stored >= capacity; }
    // The popup's fill: "100%" when full, otherwise the percentage "%3.1f%%".
    std::string FillText() const;
};

// What each robber earns for the box while away: its gold per second if it is hired and
// free, 0 otherwise (a prisoner earns nothing for the whole absence).
std::array<float, Robber::kCount> AwayRates(const RobManager& crew);

// Whole seconds from `endTime` (stored, Unix seconds) to `now`, truncated toward zero.
// A stored time that is not a number counts as no time away. Clamped to the int64 range.
int64_t SecondsAway(double now, double endTime);
// A time away as the safe box shows it: "45m", "3h 07m", "2d 05h" (a negative time is 0m).
std::string AwayText(int64_t seconds);
