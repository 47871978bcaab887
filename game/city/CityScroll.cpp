// What the city does when its view scrolls, and where a touch lies in the city.
#include "engine/node/Layer.h"
#include "engine/ui/ScrollView.h"
#include "game/city/CityFeature.h"
#include "game/frame/SceneFrame.h"

namespace {

// Scrolled this far left the player has learned the slide.
constexpr float kSlideLearnedX = -380;

}  // namespace

void CityFeature::FollowScroll() {
    // Only the city view calls this; where the last touch began says nothing about what
    // moved it (a wheel scroll is no touch).
    frame_.backdropLayer->setPositionX(frame_.cityLayer->positionX() / 2);
}

bool CityFeature::ScrolledFarLeft() const {
    return frame_.cityLayer->positionX() <= kSlideLearnedX;
}

eng::Vec2 CityFeature::CityPoint(eng::Vec2 screen) const {
    return {screen.x - frame_.cityLayer->position().x,
            screen.y - frame_.cityScrollView->position().y};
}

eng::Rect CityFeature::HitSquare(eng::Vec2 cityPoint) {
    constexpr float kSide = 200;
    return {cityPoint.x - kSide / 2, cityPoint.y - kSide / 2, kSide, kSide};
}
