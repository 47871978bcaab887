#pragma once
// The city: the street with its sign, the bank, the company building and the far
// backdrop, by day and by night; the passing cars; the building's level and the next
// floor's threshold; and what the city view does when it scrolls.
//
// Night pictures are stacked over the day ones and made transparent by day. The scene
// graph owns every node; these share them so the day-and-night switch and the building's
// growth can change them.
#include <array>
#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "game/city/Company.h"
#include "game/frame/PanelRows.h"

namespace eng {
class Label;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace eng
class Income;
class SceneFrame;

class CityFeature final : public ListRow {
  public:
    CityFeature(SceneFrame& frame, Income& income) : frame_(frame), income_(income) {}

    // Builds the street, the bank, the company building, the far backdrop and the
    // night-work notice, day or night by the clock (the income's night term with them);
    // reads (first start: stores) BuildLevel.
    void LoadBGInfo();
    // The four passing cars on the city layer, empty until the city gives them pictures.
    void MakeCars();
    // The company building's pictures for a building level, and its floor label shown
    // from level 5 on (the label's text is written where the level changes).
    void ShowCompanyLevel(int level);
    // A retirement: the building back to floor 1 (stored), with the first floor's
    // threshold of a run after a retirement, and its pictures.
    void ResetForRetirement();
    // The night-work notice shares the info panel's depth but was added first: it goes
    // back in front of the panel.
    void BringNightWorkForward();

    // The city view moved: the far backdrop follows at half speed, whatever moved it (a
    // drag, the mouse wheel, the game).
    void FollowScroll();
    // The city is scrolled far enough left that the player has learned the slide.
    bool ScrolledFarLeft() const;

    // A screen point in the scrolling city's coordinates.
    eng::Vec2 CityPoint(eng::Vec2 screen) const;
    // The 200 x 200 square around a city point that robbers and officers are hit by.
    static eng::Rect HitSquare(eng::Vec2 cityPoint);

    // A picture at scale 2, anchor (0,0), added to `parent` (the city layer if null).
    eng::Ref<eng::Sprite> AddCityPicture(const std::string& path, eng::Vec2 position, int z,
                                         eng::Node* parent = nullptr);

    // The night pictures that fade in and out together (the night cars are the cars').
    std::array<eng::Sprite*, 8> NightPictures() const;

    // ---- city life (CityLife.cpp) ----
    // One crossing of the left-to-right car (1) and of the right-to-left one (2), day and
    // night pictures together, after 10 to 20 s; each starts the next when it has crossed.
    void LoadBGGimmik1();
    void LoadBGGimmik2();
    // Every 60 s: LoadNBGInfo.
    void BGTick(float dt);
    // Day turns to night at minute 40 and back at minute 0: the night pictures fade in or
    // out over 2 s, "isNight" is stored, and the music follows while it is on.
    void LoadNBGInfo();
    // The background track for day or night now.
    const char* MusicNow() const;

    // ---- the company building (CompanyGrowth.cpp) ----
    // Every 2 s: at most one floor when the run's total gold has reached the threshold,
    // with its congratulation and achievements; the pictures and "BuildLevel" every tick.
    void BuildLvTick(float dt);
    // Start-up: the company upgrade's level (stored "UpgradeLv") and whether it was
    // unlocked (stored "isUpgrade").
    void LoadCompanyUpgrade();
    // Unlocks the company upgrade and marks the ETC tab until the first one is bought.
    void StartUpgrade();
    bool UpgradeMarkShowing() const;
    // The upgrade row's button: one company upgrade for gems (the first is free).
    void LoadUpgrade(eng::Node* sender);

    // ---- the company upgrade's row of the ETC list (CompanyRow.cpp) ----
    // The multiplier now, the price and the next multiplier, and the buy button; the
    // tapping finger while the upgrade's mark stands over the tab.
    void BuildRow(eng::Node& list, eng::Vec2 origin) override;
    // The button: enabled while the gems pay for it, it lies in the list's window and the
    // upgrade is unlocked.
    void RefreshRow() override;

    // The row's button and labels while the list shows (weak: the list owns them).
    struct UpgradeRow {
        eng::WeakRef<eng::MenuItemImage> button;
        eng::WeakRef<eng::Label> current, price, next;
    };
    UpgradeRow upgradeRow;
    CompanyUpgrade upgrade;                 // stored "UpgradeLv"
    bool upgradeUnlocked = false;           // stored "isUpgrade"
    eng::WeakRef<eng::Sprite> upgradeMark;  // over the ETC tab until the first upgrade
    eng::WeakRef<eng::Sprite> upgradeHint;  // the tapping finger on the upgrade row
    // The blacklist's step after every building tick (the police set it).
    std::function<void()> blacklistCheck;

    // The floors (stored "BuildLevel") and the total gold that earns the next one.
    CompanyBuilding building{1};
    eng::Ref<eng::Sprite> dayCity, nightCity;
    eng::Ref<eng::Sprite> daySign, nightSign;  // the four-frame sign on the street
    eng::Ref<eng::Sprite> bankFront, bankBack, nightBankFront, nightBankBack;
    eng::Ref<eng::Sprite> companyFront, companyBack, nightCompanyFront, nightCompanyBack;
    eng::Ref<eng::Label> floorLabel;                   // "<level>f", shown from level 5 on
    eng::Ref<eng::Sprite> dayBackdrop, nightBackdrop;  // on the backdrop layer
    eng::Ref<eng::Sprite> nightWork;                   // the night-work notice, UI layer
    // The passing cars: day car 1, day car 2, night car 1, night car 2; empty at start.
    std::array<eng::Ref<eng::Sprite>, 4> cars;

  private:
    void StartCrossing(int dayCar, int nightCar, bool leftward);
    void Congratulate();
    // The upgrade button lies under the panel's close button (its tap was meant for that).
    bool UnderCloseButton() const;
    bool UpgradeButtonEnabled(const eng::MenuItemImage& button) const;

    SceneFrame& frame_;
    Income& income_;
};
