#pragma once
// What the game scene keeps for the crew and the bank-job panel. Row fields point at nodes
// the panel list layer owns: weak, so a tab that clears the list leaves them expired.
#include <array>
#include <memory>

#include "engine/base/Types.h"
#include "game/crew/RobManager.h"
#include "game/hacking/PanelRows.h"

namespace eng {
class Label;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace eng

// One row of the bank-job panel, per robber index.
struct RobRow {
    eng::WeakRef<eng::Sprite> table;
    eng::WeakRef<eng::Sprite> portrait;
    eng::WeakRef<eng::Sprite> cage;  // over the portrait while the robber is in prison
    eng::WeakRef<eng::MenuItemImage> button;
    eng::WeakRef<eng::Menu> menu;
    eng::WeakRef<eng::Label> level;
    eng::WeakRef<eng::Label> goldPerSecond;
    eng::WeakRef<eng::Label> price;
    eng::WeakRef<eng::Label> second;  // the next rate, or the prison countdown
};

struct CrewFields {
    std::unique_ptr<RobManager> robManager;  // the 28 robbers; replaced at retirement
    // Rows of the panel: hired robbers + 1, at most 28; stored "RobUnlockIndex".
    int robUnlockIndex = 1;
    int lastBoughtRob = 0;  // index of the row bought or held last (an arrest sets it too)

    std::array<RobRow, Robber::kCount> rows;
    ButtonPictures hireButton, lvupButton, releaseButton;  // in the scene's language

    // Tutorial step 3: the mark over the bank-job tab (the tutorial puts it there) and the
    // tapping finger the panel adds on robber 1's button while the mark stands.
    eng::WeakRef<eng::Sprite> tutorial3Mark;
    eng::WeakRef<eng::Sprite> tutorial3Finger;
};
