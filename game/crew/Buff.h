#pragma once
// Buff offers and debuffs on single robbers: the rules apart from the robbers' own
// operations (Robber::Buff .. Robber::BuffEffect, BuffRobber.cpp). A buff makes a robber
// run faster for two minutes once the player takes its offer; a debuff slows it down
// until the player taps it away. Times are seconds, rates multiply a leg's progress.
#include <optional>

struct BuffRules {
    static constexpr int kChance = 10;     // percent, each tick
    static constexpr int kGemChance = 10;  // percent: taking an offer wins a gem
    // A walker's leg under way when the buff starts runs again from where it is, with its
    // whole duration, at this rate; its frames run this much faster.
    static constexpr float kRestartRate = 4;
    static constexpr float kBuffedFrames = 2.5f;
    // A debuffed walker's or glider's leg under way and its frames.
    static constexpr float kDebuffRate = 0.34f;
    static constexpr float kIconFrameSeconds = 0.1f;
};

// The height over robber `number`'s feet (1..28) at which its icon's bottom sits, plus
// the figure picture's height (the icon's y is IconHeight(n) - h); 0 outside 1..28.
int BuffIconHeight(int number);

// One offer draw: the tick's chance `r` (1..100) already passed its gates; `pick` is the
// second draw from -1 to hired - 1. The robber number offered, if any.
std::optional<int> OfferedRobber(int pick, int hired);
