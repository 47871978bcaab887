#pragma once
// The info panel under the street: all-time gold, the touch count, gold per tap, gold per
// second and gold per second with this second's taps.
#include "engine/base/Types.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

struct InfoPanel {
    eng::Ref<eng::Sprite> picture;  // localized "info_text.png"
    eng::Ref<eng::Label> allTotalGold, touchCount, goldPerTap, goldPerSecond, goldPerSecondWithTaps;
};
