#pragma once
// Where the window was and how big, kept between runs in a small text file beside the
// save ("x y width height"). A file that is missing, damaged or absurd, or a place no
// display shows any more (a monitor unplugged), is simply not used.
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace eng::sdl {

struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
};

std::optional<WindowPlace> readWindowPlace(const std::string& path);
// Written whole or not at all; false (logged) on failure.
bool writeWindowPlace(const std::string& path, const WindowPlace& place);
// The kept place made to fit the displays as they are now (`usable`: each display's usable
// bounds): on the display that shows most of it, no larger than fits there and upright in
// the design's shape when it had to shrink or was not upright, and wholly inside that
// display. None when the numbers are absurd or no display shows 100 x 100 of it (a
// monitor unplugged): the window then opens centred at its usual size.
std::optional<WindowPlace> placeOnDisplays(const WindowPlace& place,
                                           const std::vector<SDL_Rect>& usable, Size design);

}  // namespace eng::sdl
