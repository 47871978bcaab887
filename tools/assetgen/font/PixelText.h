// Words drawn with the game's pixel font into pictures (buttons, tabs, short
// labels), so that printed words and the numbers the game writes at run time
// share one look.
#pragma once

#include <string_view>

#include "core/Canvas.h"

namespace assetgen::font {

struct PixelStyle {
    int scale = 1;             // art pixels per font pixel
    Rgba top = pal::White;     // letter colour on the upper rows
    Rgba bottom = pal::Grey5;  // letter colour on the lower rows and descenders
    Rgba outline = pal::Ink;   // clear: no outline
    Rgba shadow = kClear;      // a copy one font pixel lower, under the outline
};

// One line of text. Characters the font lacks are drawn as '?'.
Canvas pixelText(std::string_view text, const PixelStyle& style = {});

}  // namespace assetgen::font
