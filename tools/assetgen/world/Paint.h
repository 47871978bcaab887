// Drawing helpers shared by the world's pictures: day and night colours,
// deterministic variety, windows and small props.
#pragma once

#include <cstdint>
#include <string>

#include "core/Canvas.h"

namespace assetgen::world {

// A fixed hash for variety that is the same on every run and platform.
uint32_t hash(uint32_t a, uint32_t b = 0, uint32_t c = 0);
// 0..n-1 from the hash.
inline int pick(int n, uint32_t a, uint32_t b = 0, uint32_t c = 0) {
    return n <= 0 ? 0 : static_cast<int>(hash(a, b, c) % static_cast<uint32_t>(n));
}

// Day or night: colours pass through a Look so one drawing function makes
// both versions. At night colours are darker and bluer (still on the palette).
struct Look {
    bool night = false;
    Rgba operator()(Rgba c) const;
    // A window pane at (col, row) of a building `id`: by day it reflects the
    // sky, at night about `litShare` of them are lit.
    Rgba glass(int id, int col, int row, float litShare = 0.45f) const;
    bool lit(int id, int col, int row, float litShare = 0.45f) const;
};

Rgba nightOf(Rgba c);

// Outline every shape, then shade its rims (lit top-left, dark bottom-right).
void finish(Canvas& c, bool shade = true);

// A rectangular window with frame and sill; (x, y) is its top-left corner.
void window(Canvas& c, const Look& look, int x, int y, int w, int h, int id, int col, int row,
            Rgba frame, float litShare = 0.45f);

// Lowers a day picture to night in place (for pictures drawn only once).
void nightify(Canvas& c);

}  // namespace assetgen::world
