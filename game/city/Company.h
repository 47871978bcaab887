#pragma once
// The company building: its floors, earned with the run's total gold, and the company
// upgrade bought with gems that multiplies all income. Pure rules; the city feature shows
// them.
#include <string>

// One of the building's five looks for a building level (a CompanyBuilding's, 1 or
// more): level 1 to 4 have their own, level 5 and above share the fifth.
int CompanyLook(int buildingLevel);

// The company pictures of a look: "bg/company<look>_1.png" (front) and "_2" (back), with
// an "n" in front of "company" by night. Look 1 has no back.
std::string CompanyPicture(int look, bool night, bool back);

// The floor label as the building tick writes it: the level as a float, divided by 1000 up
// to six times with the suffixes "K", "M", "B", "KB", "MB", "BB", "%3.f" without a suffix
// and "%5.2f" with one, then "f" ("  6f", " 1.00Kf").
std::string FloorLabelText(int buildingLevel);
// The floor label as the city writes it at start: "%d" and "f" ("7f").
std::string StartFloorLabelText(int buildingLevel);

// The building's floor count and the total gold that earns the next floor.
class CompanyBuilding {
  public:
    // A stored level below 1 is a damaged save: the building starts at floor 1.
    explicit CompanyBuilding(int level);

    int level() const { return level_; }
    float threshold() const { return threshold_; }
    // One building tick: at most one floor, when the run's total gold has reached the
    // threshold. Returns whether a floor was gained. From floor 561 on the threshold is
    // infinite, so only an infinite total passes it, one floor a tick.
    bool Tick(float totalGold);
    // Back to floor 1 after a retirement. That first floor's threshold is not the one a
    // new game's floor 1 has: 1.0 multiplied by 3 eight times in single precision, then by
    // 0.015 in double (about 98.4). Every later floor has GameData::UpgradeBuild's.
    void Reset();

  private:
    int level_ = 1;
    float threshold_ = 0;
};

// The achievement a new floor unlocks (5, 10, 100, 1000, 10000 give 1 to 5), or 0.
int FloorAchievement(int buildingLevel);

// The company upgrade: level UpgradeLv, its gem price and the income multiplier.
struct CompanyUpgrade {
    // A stored level below 0 is a damaged save (it would make the price negative and the
    // upgrade pay gems): it counts as 0.
    static int CheckedLevel(int stored);

    int level = 0;
    int Price() const;         // gems for the next upgrade: 0, 3, 6, ...
    float Multiplier() const;  // 1 + 0.2 level
    // Whether one more upgrade may be bought at all: the level has room to grow.
    bool CanGrow() const;
    // The upgrade row's labels: the current multiplier "%3.1f", the price "@<gems>" and
    // the next multiplier "X %3.1f".
    std::string CurrentText() const;
    std::string PriceText() const;
    std::string NextText() const;
    // The achievement reaching this level unlocks (3 gives 10, 10 gives 11), or 0.
    int Achievement() const;
};
