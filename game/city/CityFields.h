#pragma once
// What the game scene keeps for the city: the street's day and night pictures, the bank,
// the company building and the far backdrop. Night pictures are stacked over the day ones
// and made transparent by day. The scene graph owns every node; these share them so the
// day-and-night switch and the building's growth can change them.
#include <array>

#include "engine/base/Types.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

struct CityFields {
    eng::Ref<eng::Sprite> dayCity, nightCity;
    eng::Ref<eng::Sprite> daySign, nightSign;  // the four-frame sign on the street
    eng::Ref<eng::Sprite> bankFront, bankBack, nightBankFront, nightBankBack;
    eng::Ref<eng::Sprite> companyFront, companyBack, nightCompanyFront, nightCompanyBack;
    eng::Ref<eng::Label> floorLabel;                   // "<level>f", shown from level 5 on
    eng::Ref<eng::Sprite> dayBackdrop, nightBackdrop;  // on the backdrop layer
    eng::Ref<eng::Sprite> nightWork;                   // the night-work notice, UI layer
    bool slideDone = false;  // the player has scrolled the city far enough once

    // The night pictures that fade in and out together (the night cars are the scene's).
    std::array<eng::Sprite*, 8> NightPictures() const;
};
