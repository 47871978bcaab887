// Text drawn into pictures from the system's fonts (FreeType). Latin text
// uses DejaVu Sans. Korean and Japanese text (crisp, the default) comes from
// the efont bitmap fonts, made for 10 to 16 pixel sizes and grown by whole
// factors above that, so every stroke is whole art pixels; smooth Korean and
// Japanese text, and any glyph efont lacks, comes from Noto Sans CJK. The
// fonts are read from fixed paths; if one is missing the renderer throws with
// a message naming the file and the Debian package that provides it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Canvas.h"

namespace assetgen {

enum class Language { English, Korean, Japanese };

struct TextStyle {
    int size = 16;  // em size in pixels of the result
    bool bold = true;
    Rgba color = pal::White;
    Rgba outline = kClear;  // a ring of this colour around the glyphs, if not clear
    int outlineWidth = 1;
    Rgba shadow = kClear;  // a copy of the outlined text below and to the right
    int shadowOffset = 1;
    bool smooth = false;  // false: one-bit glyphs (crisp, pixel-art text)
    bool heavy = false;   // crisp Korean and Japanese from the bold strikes (headers, titles)
                          // where drawn at their own size
    enum class Align { Left, Center, Right } align = Align::Center;
    int lineGap = 1;  // extra pixels between lines
    Language language = Language::English;
};

class TextRenderer {
  public:
    TextRenderer();  // loads the fonts; throws std::runtime_error if one is missing
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Lines split at '\n'. The canvas holds every line's full box (ascent to
    // descent) plus the outline and shadow, so equal styles give equal heights.
    Canvas render(std::string_view utf8, const TextStyle& style);
    // Advance width in pixels of one line, without outline or shadow.
    int measure(std::string_view line, const TextStyle& style);
    int lineHeight(const TextStyle& style) const;
    // Breaks text into lines no wider than maxWidth: at spaces, and between
    // any two CJK characters. A single word wider than maxWidth stays whole.
    std::vector<std::string> wrap(std::string_view utf8, int maxWidth, const TextStyle& style);
    // Wraps to maxWidth and lowers the size until the block fits maxWidth x
    // maxHeight (never below 6 px); the style's other settings are kept.
    Canvas renderFit(std::string_view utf8, TextStyle style, int maxWidth, int maxHeight);

    // The font files the renderer reads.
    static std::vector<std::string> fontPaths();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Decodes UTF-8 into code points; invalid bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view s);

}  // namespace assetgen
