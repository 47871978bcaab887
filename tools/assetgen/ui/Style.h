// The look every interface picture shares: bevelled boxes on the palette's
// ramps, recessed windows, outlined words in the three languages, and the
// helper that writes one picture into each language folder.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/Assets.h"
#include "ui/Names.h"

namespace assetgen::ui {

enum class Lang { En, Ko, Ja };
inline constexpr Lang kLangs[] = {Lang::En, Lang::Ko, Lang::Ja};

// "ui/", "ui_kor/" or "ui_jpn/".
std::string folder(Lang lang);
std::string_view pick(const Localized& text, Lang lang);
std::string langName(Lang lang);

// Four steps of one hue, dark to light.
struct Ramp {
    Rgba dark, mid, light, shine;
};
namespace ramp {
inline constexpr Ramp Green{pal::Green0, pal::Green1, pal::Green2, pal::Green3};
inline constexpr Ramp Blue{pal::Blue0, pal::Blue1, pal::Blue2, pal::Blue3};
inline constexpr Ramp Teal{pal::Teal0, pal::Teal1, pal::Teal2, pal::Teal3};
inline constexpr Ramp Orange{pal::Orange0, pal::Orange1, pal::Orange2, pal::Orange3};
inline constexpr Ramp Red{pal::Red0, pal::Red1, pal::Red2, pal::Red3};
inline constexpr Ramp Purple{pal::Purple0, pal::Purple1, pal::Purple2, pal::Purple3};
inline constexpr Ramp Gold{pal::Gold0, pal::Gold1, pal::Gold2, pal::Gold3};
inline constexpr Ramp Grey{pal::Grey1, pal::Grey2, pal::Grey3, pal::Grey4};
inline constexpr Ramp Steel{pal::Grey0, pal::Grey1, pal::Grey2, pal::Grey3};
inline constexpr Ramp Brown{pal::Brown0, pal::Brown1, pal::Brown2, pal::Brown3};
inline constexpr Ramp Pink{pal::Pink0, pal::Pink1, pal::Pink2, pal::Pink2};
}  // namespace ramp

// A raised box: ink outline with cut corners, a light top edge, the face, a
// shaded lower edge. `lip` rows of the ramp's dark colour under the face give
// it thickness (a button that has not been pressed).
void raisedBox(Canvas& c, int x, int y, int w, int h, const Ramp& r, int corner = 2, int lip = 0);
// A sunken window: dark fill, shadow along the top and left inner edges and a
// light line along the bottom outer edge.
void sunkenBox(Canvas& c, int x, int y, int w, int h, Rgba fill = pal::Grey0, int corner = 1);
// A few rivets or screws at the corners of a frame.
void rivets(Canvas& c, int x, int y, int w, int h, int inset, const Ramp& r);

// Words in a language. English short words use the pixel font (scale 1 or
// 2); other sizes and the Korean and Japanese texts come from the system
// fonts as one-bit glyphs. Both get an ink outline.
struct Words {
    int size = 14;  // em size in art pixels (pixel font: 7 or 14 cap height)
    Rgba colour = pal::White;
    Rgba lower = kClear;  // lower half colour (a two-tone fill); clear: same as colour
    Rgba outline = pal::Ink;
    Rgba shadow = kClear;
    TextStyle::Align align = TextStyle::Align::Center;
    int lineGap = 2;
    bool pixelFont = false;  // English only: draw with the game's pixel font
};
Words lettering(int size, Rgba colour, Rgba lower = kClear, bool pixelFont = false);
// A header or title in a box `boxHeight` art pixels high: English in the pixel font at
// `englishSize`, Korean and Japanese in the bold strike as tall as the box allows.
Words heading(Lang lang, int englishSize, int boxHeight, Rgba colour, Rgba lower = kClear);
Canvas words(AssetSink& sink, std::string_view text, Lang lang, const Words& style);
// Wrapped into maxWidth and shrunk until the block fits maxWidth x maxHeight.
Canvas wordsFit(AssetSink& sink, std::string_view text, Lang lang, Words style, int maxWidth,
                int maxHeight);

// Blits src so that its centre lands on (cx, cy).
void blitCentred(Canvas& dst, const Canvas& src, int cx, int cy);

// Draws the picture for each language and stores it under each folder.
void localized(AssetSink& sink, const std::string& name, int drawnScale,
               const std::function<Canvas(Lang)>& draw, const std::string& what);

}  // namespace assetgen::ui

namespace assetgen::ui {

// Deterministic variety (stars, windows, flying notes): the same on every run.
class Dice {
  public:
    explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    // 0 .. n-1
    int roll(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        return n <= 0 ? 0 : static_cast<int>((state_ >> 8) % static_cast<uint32_t>(n));
    }

  private:
    uint32_t state_;
};

// Paints colour(x, y) wherever mask has a visible pixel; the mask's top-left
// corner lands at (x, y) of dst.
void fillMasked(Canvas& dst, const Canvas& mask, int x, int y, Rgba (*colour)(int, int, int));

}  // namespace assetgen::ui

namespace assetgen::ui {

// A dialog's frame over the whole canvas: ink edge, bevelled gold border,
// a dark blue inside with a faint weave and gems at the corners.
void dialogFrame(Canvas& c);
// A ribbon banner (for popup titles) of the given size with a text on it.
Canvas ribbon(AssetSink& sink, std::string_view text, Lang lang, int width, int height,
              const Ramp& r);
// A block of text fitted to width x height, centred in a canvas of that size.
Canvas textBlock(AssetSink& sink, std::string_view text, Lang lang, int width, int height,
                 Words style);

}  // namespace assetgen::ui

namespace assetgen::ui {

// A name on a panel row, left-aligned gold lettering, 165 x 20 art pixels: the
// rows leave 330 x 40 design units at (140, 66) between picture and button.
Canvas nameTag(AssetSink& sink, std::string_view name, Lang lang);

}  // namespace assetgen::ui
