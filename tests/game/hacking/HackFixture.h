#pragma once
// The game scene from a new or prepared save, for the tap, panel and tab tests.
#include <string>
#include <vector>

#include "tests/game/GameFixture.h"

class HackSceneTest : public GameTest {
  protected:
    explicit HackSceneTest(eng::HarnessOptions options = {}) : GameTest(std::move(options)) {}

    // A save in which PCs 1..levels.size() have these levels and `unlocked` rows show.
    static std::function<void(eng::Store&)> Pcs(std::vector<int> levels, int unlocked) {
        return Levels("Hack", std::move(levels), unlocked);
    }

    eng::MenuItemImage* Button(int row) const { return hacking().rows[row].button.lock().get(); }
    void OpenHacking() {
        ASSERT_TRUE(h->tapNode(*tabs().tabHack));
        ASSERT_TRUE(frame().panelOpen);
    }
};
