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

// Glyph cell: one row of outline above the cap height, seven cap rows, two
// descender rows and one outline row below.
inline constexpr int kCellHeight = 11;
inline constexpr int kBaseline = 8;  // rows from the cell's top to the baseline

// The glyph as its page picture shows it: body colours, one-pixel dark outline
// all round, kCellHeight tall and body width + 2 wide.
Canvas drawGlyph(const GlyphArt& g);

// Horizontal step from one glyph to the next; neighbours share their outline
// column.
int advance(const GlyphArt& g);

}  // namespace assetgen::font
