// Push buttons of the panels and popups, in the looks the game switches
// between: normal, pressed (finger on it), poor (not enough gold or gems) and
// locked (not available yet).
#pragma once

#include <string>

#include "ui/Style.h"

namespace assetgen::ui {

enum class Look { Normal, Pressed, Poor, Locked };

// A button's face layout. Sizes are art pixels.
struct ButtonShape {
    int width = 120, height = 60;
    int corner = 3;
    int lip = 4;           // thickness shown under the face when not pressed
    int wordTop = 1;       // top of the word band, below the face's top edge
    int wordHeight = 17;   // height of the word band
    int windowTop = 0;     // 0: no window; else top of the dark window for the game's labels
    int windowBottom = 0;  // bottom row of that window, from the button's top
};

// A button without a window: the word in the given band.
ButtonShape plainShape(int width, int height, int wordTop, int wordHeight, int corner = 3,
                       int lip = 4);

// The row button of the panels: the word at the top, a dark window under it
// where the game writes the price and what the purchase gives.
ButtonShape rowButtonShape();

// Draws one look. `word` is already rendered; it is centred in the word
// band (greyed for poor and locked).
Canvas drawButton(const ButtonShape& shape, const Ramp& ramp, const Canvas& word, Look look);

// The word of a button in a language: big outlined letters.
Canvas buttonWord(AssetSink& sink, std::string_view text, Lang lang, int maxWidth, int maxHeight);

// Stores "<base>.png" and the pressed, poor or locked companions whose file
// suffixes are given ("" = not made), in the three language folders.
struct ButtonFiles {
    std::string base;  // e.g. "hacking/button_buy"
    std::string pressed = "_pushed";
    std::string poor;    // e.g. "_nem"
    std::string locked;  // e.g. "_locked"
};
void localizedButton(AssetSink& sink, const ButtonFiles& files, const ButtonShape& shape,
                     const Ramp& ramp, const Localized& word, const std::string& what);

// A small padlock, for locked looks.
Canvas padlock();

}  // namespace assetgen::ui
