#include "engine/backend/sdl/WindowPlace.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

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

bool placeShows(const WindowPlace& p, const std::vector<SDL_Rect>& displays) {
    if (p.width < kSmallest || p.height < kSmallest || p.width > kLargest || p.height > kLargest)
        return false;
    if (p.x < -kLargest || p.x > kLargest || p.y < -kLargest || p.y > kLargest) return false;
    return std::any_of(displays.begin(), displays.end(), [&](const SDL_Rect& d) {
        const int w = std::min(p.x + p.width, d.x + d.w) - std::max(p.x, d.x);
        const int h = std::min(p.y + p.height, d.y + d.h) - std::max(p.y, d.y);
        return w >= kVisible && h >= kVisible;
    });
}

}  // namespace eng::sdl
