#pragma once
// The real game scene, run headless from a new or prepared save, for the tap, panel and
// tab tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/app/Context.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/testing/Harness.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/GameScene.h"
#include "game/app/QrnApplication.h"
#include "game/state/Money.h"

class HackSceneTest : public ::testing::Test {
  protected:
    explicit HackSceneTest(eng::HarnessOptions options = {}) : h(options) {}

    // Runs the logo into the game scene; `prepare` may fill the store first. With
    // `dismissTitle` the first tap takes the title away (it earns nothing).
    void Start(const std::function<void(eng::Store&)>& prepare = {}, bool dismissTitle = true) {
        pGold = pTotalGold = pAllTotalGold = 0;
        ASSERT_TRUE(h.ok()) << h.openReport().message;
        h.store().setBool("isIntro", true);
        if (prepare) prepare(h.store());
        ASSERT_TRUE(h.start(app));
        h.seconds(2.6);  // the logo
        scene = dynamic_cast<GameScene*>(
            h.find([](eng::Node& n) { return dynamic_cast<GameScene*>(&n) != nullptr; }));
        ASSERT_NE(scene, nullptr);
        if (dismissTitle) {
            h.tap(375, 1000);
            h.seconds(0.6);
            ASSERT_FALSE(scene->titleShowing);
        }
    }

    // A save in which PCs 1..levels.size() have these levels and `unlocked` rows show.
    static std::function<void(eng::Store&)> Pcs(std::vector<int> levels, int unlocked) {
        return [levels, unlocked](eng::Store& s) {
            s.setBool("Hack_Check", true);
            for (size_t i = 0; i < levels.size(); ++i) {
                s.setInt("Hack" + std::to_string(i + 1) + "Level", levels[i]);
            }
            s.setInt("HackUnlockIndex", unlocked);
        };
    }

    eng::MenuItemImage* Button(int row) const {
        return scene->hacking.rows[row].button.lock().get();
    }
    int Count(const std::string& sound) const {
        int n = 0;
        for (const auto& s : h.sounds()) n += s == sound;
        return n;
    }
    void OpenHacking() {
        ASSERT_TRUE(h.tapNode(*scene->tabHack));
        ASSERT_TRUE(scene->panelOpen);
    }

    QrnApplication app;  // outlives the harness
    eng::Harness h;
    GameScene* scene = nullptr;
};
