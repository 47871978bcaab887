// The game's pixel font: one glyph per character, drawn on a 5 x 7 grid (wider
// for the coin and the gem) with two rows of descender.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/Canvas.h"

namespace assetgen::font {

// Rows 0..6 stand on the baseline, rows 7 and 8 hang below it. Each row is a
// string of the same length: '.' is empty, '#' is the letter body, and the
// coin and gem use colour letters (see Glyphs.cpp).
struct GlyphArt {
    char32_t code;
    std::vector<std::string_view> rows;
};

std::span<const GlyphArt> glyphs();
const GlyphArt* find(char32_t code);

// Rows of the design grid: seven above the baseline, two below.
inline constexpr int kDesignRows = 9;
// The page holds the design doubled (strokes two pixels wide). Glyph cell: one
// row of outline, fourteen cap rows, four descender rows, one row of outline.
inline constexpr int kCellHeight = 2 * kDesignRows + 2;
inline constexpr int kBaseline = 15;  // rows from the cell's top to the baseline

// The glyph as its page picture shows it: the design doubled and smoothed,
// body colours, a one-pixel dark outline all round; kCellHeight tall and
// twice the design width + 2 wide.
Canvas drawGlyph(const GlyphArt& g);

// Horizontal step from one glyph to the next: the outlines of neighbours
// touch.
int advance(const GlyphArt& g);

}  // namespace assetgen::font
