// Small pixel-art icons drawn from character maps: the tab symbols, the info
// panel's markers, hints and the pictures inside the tutorial pages.
#pragma once

#include <initializer_list>
#include <string_view>

#include "core/Canvas.h"

namespace assetgen::ui {

// Rows of equal length; each character names a palette colour (see
// Icons.cpp for the key, '.' is clear).
Canvas sprite(std::initializer_list<std::string_view> rows);

namespace icon {
Canvas monitor();   // a PC monitor with green code
Canvas robber();    // a robber's head: beanie and eye mask
Canvas safe();      // a steel safe with a dial
Canvas gem();       // a cut blue gem
Canvas coin();      // a gold coin
Canvas coins();     // a small stack of coins
Canvas hand();      // a pointing hand, finger up
Canvas handDown();  // the same hand pressing (finger bent)
Canvas clock();     // a round clock
Canvas bag();       // a shopping bag with a gem on it
Canvas moon();      // a crescent moon
Canvas cop();       // a police officer's head with cap
Canvas star();      // a five-pointed star
Canvas arrowUp();   // a fat arrow pointing up
Canvas trophy();    // a gold cup on a stand
Canvas podium();    // a winners' podium, its places written 2, 1, 3
}  // namespace icon

}  // namespace assetgen::ui
