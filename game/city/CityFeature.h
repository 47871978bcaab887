#pragma once
// The city: the street with its sign, the bank, the company building and the far
// backdrop, by day and by night; the passing cars; the building's level and the next
// floor's threshold; and what the city view does when it scrolls.
//
// Night pictures are stacked over the day ones and made transparent by day. The scene
// graph owns every node; these share them so the day-and-night switch and the building's
// growth can change them.
#include <array>
#include <string>

#include "engine/base/Types.h"

namespace eng {
class Label;
class Node;
class Sprite;
}  // namespace eng
class Income;
class SceneFrame;

class CityFeature {
  public:
    CityFeature(SceneFrame& frame, Income& income) : frame_(frame), income_(income) {}

    // Builds the street, the bank, the company building, the far backdrop and the
    // night-work notice, day or night by the clock (the income's night term with them);
    // reads (first start: stores) BuildLevel.
    void LoadBGInfo();
    // The four passing cars on the city layer, empty until the city gives them pictures.
    void MakeCars();
    // The company building's pictures and floor label for a building level.
    void ShowCompanyLevel(int level);
    // The gold that earns the next floor, from the building level.
    void LoadFloorThreshold();
    // The night-work notice shares the info panel's depth but was added first: it goes
    // back in front of the panel.
    void BringNightWorkForward();

    // The city view moved: the far backdrop follows at half speed for drags that began on
    // the city (`touchStart`, screen).
    void FollowScroll(eng::Vec2 touchStart);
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

    int buildingLevel = 1;            // stored "BuildLevel"
    float nextFloorThreshold = 1.0f;  // total gold that earns the next floor
    eng::Ref<eng::Sprite> dayCity, nightCity;
    eng::Ref<eng::Sprite> daySign, nightSign;  // the four-frame sign on the street
    eng::Ref<eng::Sprite> bankFront, bankBack, nightBankFront, nightBankBack;
    eng::Ref<eng::Sprite> companyFront, companyBack, nightCompanyFront, nightCompanyBack;
    eng::Ref<eng::Label> floorLabel;                   // "<level>f", shown from level 5 on
    eng::Ref<eng::Sprite> dayBackdrop, nightBackdrop;  // on the backdrop layer
    eng::Ref<eng::Sprite> nightWork;                   // the night-work notice, UI layer
    std::array<eng::Ref<eng::Sprite>, 4> cars;         // the passing cars, empty at start

  private:
    SceneFrame& frame_;
    Income& income_;
};
