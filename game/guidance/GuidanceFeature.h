#pragma once
// The guidance: which tutorial steps and first offers are still pending, the tap hint for
// a player who does not tap, and the hint that the city slides.
#include "engine/base/Types.h"

namespace eng {
class Sprite;
}
class SceneFrame;

class GuidanceFeature {
  public:
    explicit GuidanceFeature(SceneFrame& frame) : frame_(frame) {}

    // Start-up: the pending tutorials (into the frame), the first roulette and the slide.
    void LoadGuidance();
    // Every second: the tap hint comes on the fifth second without a tap while the player
    // has no gold, and goes with the first second that has one (`tapGold` > 0). Taps do
    // not reset the idle count; it only counts while no hint shows.
    void TapHintTick(float tapGold);
    // Every second: once gold passes 10, the arrow that shows the city slides, once.
    void SlideHintTick();
    // The player has scrolled the city far enough: the arrow goes, the slide is learned.
    void SlideLearned();

    bool slideHintShown = false;      // stored "isSlide"
    bool slideDone = false;           // scrolled far enough since the arrow came
    bool rouletFirstPending = false;  // not stored "FirstRoulet"

    int idleSeconds = 0;  // without taps, while no tap hint shows
    bool tapHintShown = false;
    eng::WeakRef<eng::Sprite> tapHint;     // "ui/tutorial/ttap.png" on the UI layer
    eng::WeakRef<eng::Sprite> slideArrow;  // "ui/tutorial/tsarrow.png" on the UI layer

  private:
    SceneFrame& frame_;
};
