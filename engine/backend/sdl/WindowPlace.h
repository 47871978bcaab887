#pragma once
// Where the window was and how big, kept between runs in a small text file beside the
// save ("x y width height"). A file that is missing, damaged or absurd, or a place no
// display shows any more (a monitor unplugged), is simply not used.
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace eng::sdl {

struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
};

std::optional<WindowPlace> readWindowPlace(const std::string& path);
// Written whole or not at all; false (logged) on failure.
bool writeWindowPlace(const std::string& path, const WindowPlace& place);
// A sane size, and at least 100 x 100 of it on one of `displays`.
bool placeShows(const WindowPlace& place, const std::vector<SDL_Rect>& displays);

}  // namespace eng::sdl
