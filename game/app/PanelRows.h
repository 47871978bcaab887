#pragma once
// What the rows of every panel list are made of, so the panels build them alike: pictures
// and bitmap-font labels on the panel list layer, and action buttons, each in a menu of
// its own, with a normal, a pressed and a not-enough picture.
#include <string>

#include "engine/base/Types.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/Language.h"

namespace eng {
class Context;
class Label;
class Menu;
class Node;
class Sprite;
}  // namespace eng

// Rows are this far apart (design units).
inline constexpr float kPanelRowHeight = 150;

// A button's three pictures: "<base>.png", "<base>_pushed.png" and "<base>_nem.png" in the
// language's folder (the last one is the look of a price that cannot be paid).
struct ButtonPictures {
    std::string normal, pressed, disabled;
};
ButtonPictures LocalizedButton(Language lang, const std::string& base);

// A picture anchored at its lower-left corner at `pos` on `list`, depth `z`.
eng::Ref<eng::Sprite> AddRowPicture(eng::Context& ctx, eng::Node& list, const std::string& path,
                                    eng::Vec2 pos, int z, float scale = 1);

// The tutorial's tapping finger over a row's button: "ui/tutorial/tstap1.png" at scale 2,
// its bottom centre at `pos` on `list`, in front of the row (depth 3); from 0.2 s on it
// taps, showing "tstap2.png" and "tstap1.png" 0.2 s each.
eng::Ref<eng::Sprite> AddTapHint(eng::Context& ctx, eng::Node& list, eng::Vec2 pos);

// A label in the game's bitmap font at `pos` on `list`, depth `z`.
eng::Ref<eng::Label> AddRowLabel(eng::Context& ctx, eng::Node& list, const std::string& text,
                                 eng::Vec2 pos, int z, float scale,
                                 eng::Color3 color = eng::Color3::White, eng::Vec2 anchor = {0, 0});

// A button anchored at its lower-left corner at `pos`, in its own menu at (0, 0) on `list`
// at depth `z`. `menu`, if given, receives the menu.
eng::Ref<eng::MenuItemImage> AddRowButton(eng::Context& ctx, eng::Node& list,
                                          const ButtonPictures& pictures, eng::Vec2 pos, int z,
                                          eng::MenuItemImage::Callback action,
                                          eng::Ref<eng::Menu>* menu = nullptr);

// Sets the button's normal picture only if it shows another one, so that a per-frame
// refresh loads nothing while nothing changes.
void KeepNormalPicture(eng::MenuItemImage& button, const std::string& path);

// A level-up button's state for this frame: enabled exactly while it can be paid and lies
// inside the list's window; its normal picture is the not-enough one while it shows but
// cannot be paid, the plain one otherwise (not swapped under a finger, which would drop
// its pressed look).
void ShowLevelUpButton(eng::MenuItemImage& button, const ButtonPictures& pictures, bool affordable,
                       bool visible);
