#pragma once
// Every price and income of the game: the two constant tables and the formulas built on
// them. Gold is single-precision throughout (it reaches 1e31 and beyond); each formula
// rounds exactly where its comment says, because saved games and the balance depend on
// the very bits these produce.

// One hacking PC, indexed by PC number - 1.
struct HackingData {
    float price;   // cost of the first purchase (level 0 to 1)
    float income;  // tap income added by each level
};

// One robber, indexed by robber number - 1.
struct RobData {
    float price;   // hiring cost (level 0 to 1)
    float speed;   // trips per minute
    float income;  // nominal gold per trip for each level
};

inline constexpr int kHackingCount = 20;
inline constexpr int kRobCount = 28;

// Each value is the single-precision number written as the shortest decimal that reads
// back to it, so 4.9999997e20f is one step below the float nearest to 5e20.
inline constexpr HackingData g_HackingData[kHackingCount] = {
    {20.0f, 1.0f},          {100.0f, 2.0f},
    {1000.0f, 5.0f},        {15000.0f, 32.0f},
    {300000.0f, 282.0f},    {7500000.0f, 3200.0f},
    {2.25e8f, 46000.0f},    {7.8e9f, 791000.0f},
    {3.15e11f, 1.5e7f},     {1.4e13f, 3.38e8f},
    {7.08e14f, 8e9f},       {3.9e16f, 2.24e11f},
    {2.3e18f, 6e12f},       {1.5199999e20f, 2.14e14f},
    {1e22f, 7e15f},         {7.980001e23f, 2.7600001e17f},
    {6.3e25f, 1e19f},       {5.4e27f, 4.62e20f},
    {4.8800002e29f, 2e22f}, {4.6e31f, 9.7800004e23f},
};

inline constexpr RobData g_RobData[kRobCount] = {
    {50.0f, 1.0f, 20.0f},
    {500.0f, 2.0f, 77.0f},
    {5000.0f, 4.0f, 298.0f},
    {50000.0f, 1.8f, 5000.0f},
    {500000.0f, 2.3f, 30000.0f},
    {5000000.0f, 1.4f, 394000.0f},
    {5e7f, 2.5f, 1700000.0f},
    {5e8f, 2.2f, 1.5e7f},
    {5e9f, 4.4f, 5.8e7f},
    {5e10f, 1.3f, 1.5e9f},
    {5e11f, 0.7f, 2.2e10f},
    {5e12f, 3.3f, 3.7e10f},
    {5e13f, 0.4f, 2.4e12f},
    {5e14f, 3.0f, 2.5e12f},
    {5e15f, 20.0f, 2.9e12f},
    {5e16f, 1.9f, 2.43e14f},
    {5e17f, 2.7f, 1.3e15f},
    {5e18f, 1.6f, 1.7999999e16f},
    {5e19f, 1.2f, 1.88e17f},
    {4.9999997e20f, 2.0f, 8.8999996e17f},
    {5e21f, 4.0f, 3.5e18f},
    {5e22f, 4.1f, 2.7000001e19f},
    {4.9999997e23f, 1.0f, 8.81e20f},
    {5e24f, 0.6f, 1.1e22f},
    {4.9999997e25f, 5.0f, 1.1e22f},
    {4.9999996e26f, 25.0f, 1.6999999e22f},
    {5e27f, 1.7f, 1.9999999e24f},
    {4.9999996e28f, 2.2f, 1.2000001e25f},
};

// The formulas are pure and may be called at any time. "Level" arguments are counts the
// game keeps; none of these loops, so a level of any size costs the same.
namespace GameData {

// Price of a PC's next level: p * 1.7^n, all single (the power is powf of float n).
float upgradeHack(float basePrice, int level);
// Tap income of a PC at a level: n * x, single.
float HackGPS(float baseIncome, int level);
// Price of a robber's next level: p * (1 + 0.4 n), double, rounded to float once.
float upgradeRob(float basePrice, int level);
// A robber's gold per second: n * income * speed / 60, single, left to right.
float RobGPS(float income, int level, float speed);
// Safe box capacity: 10^n * 100, single.
float boxMax(float level);
// Safe box upgrade price: 10^n * 1000, single.
float boxPrice(float level);
// Gems for the next company upgrade: n * 3 (single) truncated toward zero.
int UpgradePrice(float level);
// Company income multiplier: 1 + 0.2 n, double, rounded to float once.
float UpgradeApply(float level);
// Retirement bonus in gems before rounding: L^1.5 * 0.015, single.
float RetirePrice(int buildingLevel);
// Total gold that earns the next building floor: 50 * 1.4^(0.45 L) + 200 (L - 1.1), with
// the mixed precision described in the .cpp.
float UpgradeBuild(int buildingLevel);

// Trips a robber of this speed is paid for per haul: 60 / speed in single, truncated.
// The haul adds the gold per second up once per trip (Robber::GoldUp).
int tripsPerHaul(float speed);

}  // namespace GameData
