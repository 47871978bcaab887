#pragma once
// The coin that flies to the top bar when gold arrives, and the counter's bump when money
// lands on it.
#include <functional>
#include <string>

#include "engine/app/Context.h"
#include "engine/base/Types.h"

namespace eng {
class Label;
class Node;
}  // namespace eng

// Seconds from where the money appears to the counter.
inline constexpr float kMoneyFlightSeconds = 0.5f;

// On `parent` at depth `z`: "+" `text` rises 100 from `textAt` and fades, and a coin
// flies from `from` to `to` (both in `parent`'s coordinates), drawn over the text; each
// removes itself at the end, and `landed` runs when the coin arrives. Both go with
// `parent` if it goes first.
void CoinFlight(eng::Context& ctx, eng::Node& parent, int z, const std::string& text,
                eng::Vec2 textAt, eng::Vec2 from, eng::Vec2 to, std::function<void()> landed);

// On `parent` at depth `z`: `text` in the bitmap font ("#" the coin, "@" the gem) rises
// 100 from `at` over kMoneyFlightSeconds, fades and removes itself, kept inside the screen.
void RisingWord(eng::Context& ctx, eng::Node& parent, int z, const std::string& text, eng::Vec2 at);

// A counter label swells and settles as the money lands on it.
void BumpCounter(eng::Label& label);
