#pragma once
// The coins that rain down the screen when a gold present pays: at most kSlots at once,
// one node per slot, each removed from its layer when its fall ends. A new shower reuses
// the slots from the first, taking the place of a coin still falling there.
#include <array>

#include "engine/app/Context.h"
#include "engine/base/Types.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class FallingCoins {
  public:
    static constexpr int kSlots = 100;

    // `count` coins (at most kSlots) on `layer` at depth -1, each starting at a random x
    // across `visible` width and a random height up to 600 above the screen, falling 2000
    // over 1 to 2 s, then fading out in 0.2 s.
    void Drop(eng::Context& ctx, eng::Node& layer, eng::Size visible, int count);
    // Coins falling now.
    int Falling() const;

  private:
    std::array<eng::WeakRef<eng::Sprite>, kSlots> slots_;
};
