#pragma once
// What the rows of every panel list are made of, so the panels build them alike: pictures
// and bitmap-font labels on the panel list layer, and action buttons, each in a menu of
// its own, with a normal, a pressed and a not-enough picture.
#include <string>

#include "engine/app/Context.h"
#include "engine/base/Types.h"
#include "engine/ui/MenuItemImage.h"
#include "game/frame/Language.h"
#include "game/frame/Layout.h"
#include "game/frame/Panel.h"

namespace eng {
class Label;
class Menu;
class Node;
class Sprite;
}  // namespace eng
class SceneFrame;
enum class MarkTab;

// Room under the lowest row of the hacking and bank-job lists: the tabs' attention marks
// pulse up to 62 units into the panel, and the lowest row scrolled to the end stands
// above them.
inline constexpr float kListFoot = 70;

// A row that a feature puts on another feature's list (the ETC panel's): the feature
// builds its pieces with the list and keeps its buttons current every frame while the
// list shows.
class ListRow {
  public:
    virtual ~ListRow() = default;
    // The row's pieces on `list`, its lower-left corner at `origin`.
    virtual void BuildRow(eng::Node& list, eng::Vec2 origin) = 0;
    // Every frame while the list shows.
    virtual void RefreshRow() = 0;
};

// Where the pieces of a row of the ETC list lie, from the row's lower-left corner, and
// the colours of its figures.
namespace listrow {
inline constexpr eng::Vec2 kIcon{10, 10};     // the 2x icon at the left
inline constexpr eng::Vec2 kTitle{140, 66};   // the title picture
inline constexpr eng::Vec2 kButton{484, 10};  // the row's main button
inline constexpr eng::Vec2 kPrice{604, 28};   // centre of the price label's bottom
inline constexpr eng::Vec2 kGives{604, 62};   // what the purchase gives, above the price
inline constexpr eng::Color3 kLevelColor{255, 149, 127};
inline constexpr eng::Color3 kAmountColor{255, 234, 127};
inline constexpr eng::Color3 kNextColor{127, 234, 255};
}  // namespace listrow

// Whether `node` lies inside the panel list's window: a button scrolled out of it is
// disabled, so a tap never reaches a button the player cannot see.
bool InListView(const SceneFrame& frame, const eng::Node& node);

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

// One row of a buying panel (the PCs, the crew), as built. Weak: the list layer owns the
// nodes, and a tab that clears the list leaves them expired.
struct PanelRow {
    eng::WeakRef<eng::Sprite> table;     // "ui/ui_smalltable.png", the row's background
    eng::WeakRef<eng::Sprite> portrait;  // the PC or the robber, locked until bought
    eng::WeakRef<eng::Sprite> cover;     // over the portrait (a prisoner's cage), if any
    eng::WeakRef<eng::MenuItemImage> button;
    eng::WeakRef<eng::Menu> menu;
    eng::WeakRef<eng::Label> level;
    eng::WeakRef<eng::Label> rate;    // tap income or gold per second now
    eng::WeakRef<eng::Label> price;   // of the button's purchase
    eng::WeakRef<eng::Label> second;  // what the next level adds, or a prisoner's countdown
};

// What a row of a buying panel shows, left to right.
struct RowLook {
    std::string name;         // the localized name picture
    std::string level;        // the level text
    const char* rateCaption;  // "Tap" or "GPS"
    std::string rate;         // the amount after the caption
    float rateX;              // where the amount starts, from the row's left edge
    std::string portrait;
    std::string cover;  // a picture over the portrait; empty for none
    const ButtonPictures* button;
    eng::MenuItemImage::Callback action;
    bool enabled;  // the button at first
    std::string price, second;
};

// Opens the list of panel `id` for `rows` rows: the list layer cleared, the view sized to
// the rows and put at the newest row while there are fewer than four, else where the
// player left it; the view takes touches. Returns the list layer.
eng::Node& OpenRowList(SceneFrame& frame, PanelId id, int rows);
// Where row `index` of `rows` starts: the first row at the top, the newest at the bottom.
eng::Vec2 RowOrigin(int index, int rows);
// Builds one row at `origin` on `list`.
PanelRow AddPanelRow(eng::Context& ctx, eng::Node& list, eng::Vec2 origin, RowLook look);
// A tutorial step that points into a panel, while it waits for its gesture (the guidance
// shows it): the pulsing mark over the panel's tab (the tab's affordable mark may take its
// place; the step waits on all the same) and the tapping finger the panel adds on its
// first row's button when it is built.
struct RowTutorial {
    bool waiting = false;
    eng::WeakRef<eng::Sprite> mark, finger;
    // The step shows: it waits, with the mark over `tab` unless one stands there already.
    void Begin(SceneFrame& frame, MarkTab tab);
    // The gesture is made: the mark and the finger go. Whether the step was waiting.
    bool End();
};
// The tutorial's tapping finger on the first row's button (AddTapHint).
eng::Ref<eng::Sprite> AddFirstRowFinger(eng::Context& ctx, eng::Node& list, const PanelRow& first);
// A row bought for the first time and not rebuilt: its portrait shows `image` and its
// button the level-up pictures (the normal one follows at the next refresh).
void ShowBoughtRow(const PanelRow& row, const std::string& image, const ButtonPictures& levelUp);
// A row's buy or level-up button this frame, `visible` inside the list's window: a buy
// button is enabled while it can be paid; a level-up button as ShowLevelUpButton.
void RefreshRowButton(eng::MenuItemImage& button, bool owned, bool affordable, bool visible,
                      const ButtonPictures& levelUp);
