// The desktop's application icon: the masked robber's head over a gold coin on a
// night-blue tile. Not part of the game's assets; installed beside the program.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Canvas.h"

namespace assetgen::ui {

// The icon at `size` pixels a side (16 to 512): drawn at 16 or 32 art pixels and
// scaled by a whole factor, so every art pixel stays square.
Canvas appIcon(int size);

// The sizes the desktop's hicolor theme gets.
const std::vector<int>& appIconSizes();

}  // namespace assetgen::ui
