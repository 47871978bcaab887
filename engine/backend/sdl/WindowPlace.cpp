/*
 * Turns a window's position and size into one line of text and back, then fits them to the
 * displays present. Reading checks only that the line holds four integers, so its result has to go
 * through placeOnDisplays before a window is made from it. That step either refuses the place or
 * returns a corrected copy. The functions share no state.
 */
#include "engine/backend/sdl/WindowPlace.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/backend/sdl/Desktop.h"
#include "engine/base/Log.h"
#include "engine/store/SaveFiles.h"

namespace eng::sdl {

namespace {
constexpr int kSmallest = 180, kLargest = 16384, kVisible = 100;
}

std::optional<WindowPlace> readWindowPlace(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line);
    WindowPlace p;
    std::string rest;
    // The second extraction must fail: a fifth field, as in "10 20 300 400 5", makes the line
    // damaged. Later lines are not looked at.
    if (!(fields >> p.x >> p.y >> p.width >> p.height) || (fields >> rest)) {
        log("the window's place in %s cannot be read; the window opens centred", path.c_str());
        return std::nullopt;
    }
    return p;
}

bool writeWindowPlace(const std::string& path, const WindowPlace& p) {
    const std::string line = std::to_string(p.x) + ' ' + std::to_string(p.y) + ' ' +
                             std::to_string(p.width) + ' ' + std::to_string(p.height) + '\n';
    if (std::string error; !savefiles::writeWhole(path, line, error)) {
        log("the window's place could not be kept in %s (%s)", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

std::optional<WindowPlace> placeOnDisplays(const WindowPlace& p,
                                           const std::vector<SDL_Rect>& usable, Size design) {
    if (p.width < kSmallest || p.height < kSmallest || p.width > kLargest || p.height > kLargest)
        return std::nullopt;
    // With these limits p.x + p.width is at most 32768, so the sums below cannot overflow on
    // numbers from a damaged file.
    if (p.x < -kLargest || p.x > kLargest || p.y < -kLargest || p.y > kLargest) return std::nullopt;
    const SDL_Rect* best = nullptr;
    long long bestArea = 0;
    for (const SDL_Rect& d : usable) {
        const int w = std::min(p.x + p.width, d.x + d.w) - std::max(p.x, d.x);
        const int h = std::min(p.y + p.height, d.y + d.h) - std::max(p.y, d.y);
        // On a display the window misses, w or h is negative. Two negatives would multiply to a
        // positive area, so this test comes first.
        if (w < kVisible || h < kVisible) continue;
        const long long area = static_cast<long long>(w) * h;
        // On a tie the display listed first wins.
        if (area > bestArea) {
            best = &d;
            bestArea = area;
        }
    }
    if (!best) return std::nullopt;
    const SDL_Rect& d = *best;
    WindowPlace placed = p;
    if (p.width > d.w || p.height > d.h || p.width > p.height) {
        // The largest window of the game's shape that fits the display, no taller than kept.
        const Size fit = fitWindow(
            {static_cast<float>(d.w), static_cast<float>(std::min(d.h, p.height + 64))}, design);
        placed.width = static_cast<int>(fit.width);
        placed.height = static_cast<int>(fit.height);
    }
    placed.width = std::min(placed.width, d.w);
    placed.height = std::min(placed.height, d.h);
    // The size is cut to the display first, since std::clamp needs its upper bound no lower than
    // its lower. On a display spanning 0 to 1920, a 400 wide window kept at x 1800 moves to 1520.
    placed.x = std::clamp(p.x, d.x, d.x + d.w - placed.width);
    placed.y = std::clamp(p.y, d.y, d.y + d.h - placed.height);
    if (placed.width != p.width || placed.height != p.height || placed.x != p.x || placed.y != p.y)
        log("the window's kept place %d %d %dx%d does not fit the display; using %d %d %dx%d", p.x,
            p.y, p.width, p.height, placed.x, placed.y, placed.width, placed.height);
    return placed;
}

}  // namespace eng::sdl
