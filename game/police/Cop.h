#pragma once
// A police officer on the street: its figure walking on the spot, and whether it still
// stands there (can be tapped, can arrest). The scene references at most one at a time.
#include "engine/app/Context.h"
#include "engine/base/Types.h"

namespace eng {
class Sprite;
}  // namespace eng

class Cop {
  public:
    static constexpr int kChance = 10;  // percent, every CopTick
    static constexpr int kLaneFirst = 174, kLaneLast = 186;
    static constexpr int kPostFirst = 300, kPostLast = 700;  // x0, drawn
    static constexpr float kThrow = 568;                     // a knocked-out officer flies this far

    Cop() = default;
    // The figure: "character/cop_1.png" at scale 2, walking through its four frames at
    // 0.1 s each for ever.
    void CreateCop(eng::Context& ctx);

    // Where the figure (anchored at its centre) stands on the city layer for a lane and a
    // post drawn, and its depth there: lower on the street is drawn in front.
    static eng::Vec2 Position(int lane, int post) {
        return {static_cast<float>(post + 36), static_cast<float>(2 * (lane + 19))};
    }
    static int Depth(int lane) { return 190 - lane; }

    // Whether a CopTick draw `r` (1..100) brings an officer: never while tutorial 6 is
    // pending, a mission runs or the roulette is armed.
    static bool Comes(int r, bool tutorial6Pending, bool missionRunning, bool rouletteArmed) {
        return r <= kChance && !tutorial6Pending && !missionRunning && !rouletteArmed;
    }

    eng::Ref<eng::Sprite> figure;
    bool active = false;
};
