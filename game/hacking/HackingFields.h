#pragma once
// What the game scene keeps for the PCs, the taps and the hacking panel. Node fields point
// at nodes the scene graph owns: they are weak, so a panel that clears the list layer
// (every tab does) leaves them expired instead of keeping dead rows alive.
#include <array>

#include "engine/base/Types.h"
#include "game/hacking/HackManager.h"
#include "game/hacking/PanelRows.h"

namespace eng {
class Action;
class Label;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace eng

// One row of the hacking panel, per PC index.
struct HackRow {
    eng::WeakRef<eng::Sprite> background;
    eng::WeakRef<eng::Sprite> picture;
    eng::WeakRef<eng::MenuItemImage> button;
    eng::WeakRef<eng::Menu> menu;
    eng::WeakRef<eng::Label> level;
    eng::WeakRef<eng::Label> income;
    eng::WeakRef<eng::Label> price;
    eng::WeakRef<eng::Label> increase;
};

struct HackingFields {
    HackManager hackManager;  // the 20 PCs; replaced at retirement
    int hackUnlockIndex = 0;  // rows shown = bought PCs + 1, at most 20; stored "HackUnlockIndex"
    int lastBoughtHack = 0;   // index of the PC bought or held last
    // Frames the held buy button of the open panel has been held. Shared by every panel's
    // hold-to-repeat; any touch end resets it.
    int holdCounter = 0;

    // Taps.
    int touchesBegun = 0;            // since the last touch ended; a touch counts while < 3
    eng::Vec2 touchStart;            // where the last counted touch began (screen)
    bool gold10 = false;             // the officer's ten-fold tap boost is running
    int lastTappedRobber = 0;        // robber whose buff offer was tapped last
    float tapGoldSinceCutscene = 0;  // tap gold since CutsceneTick last ran
    bool cityTouchesHeld = false;    // this touch stopped the city view from scrolling

    // Mission effects on a tap, set by the missions while one runs (kind 0 = none).
    int questKind = 0;
    float questCollectedGold = 0;  // kinds 5 and 6 add the multiplied tap here
    int questTapsLeft = 0;         // kinds 8 to 11 count taps down

    // Hacking panel.
    std::array<HackRow, Hacking::kCount> rows;
    ButtonPictures buyButton, upgradeButton;  // in the scene's language
    // Tutorial step 2: the mark over the hacking tab (the tutorial puts it there) and the
    // tapping finger the panel adds on PC 1's button while the mark stands.
    eng::WeakRef<eng::Sprite> tutorial2Mark;
    eng::WeakRef<eng::Sprite> tutorial2Finger;

    // Cut-in in the corner while taps earn.
    bool cutsceneShowing = false;
    eng::Ref<eng::Action> cutsceneAnimation;
};
