#pragma once
// The real game scene, run headless from a new or prepared save, for the crew's tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/store/Store.h"
#include "engine/testing/Harness.h"
#include "game/app/GameScene.h"
#include "game/crew/Robber.h"
#include "game/state/Money.h"
#include "tests/game/app/AppFixture.h"

class CrewTest : public AppTest {
  protected:
    // Runs the logo into the game scene; `prepare` may fill the store first. With
    // `dismissTitle` the first tap takes the title away (it earns nothing).
    void Start(const std::function<void(eng::Store&)>& prepare = {}, bool dismissTitle = true) {
        pGold = pTotalGold = pAllTotalGold = 0;
        Open();
        h->store().setBool("isIntro", true);
        if (prepare) prepare(h->store());
        Launch();
        h->seconds(2.6);  // the logo
        scene = Running<GameScene>();
        ASSERT_NE(scene, nullptr);
        if (dismissTitle) {
            h->tap(375, 1000);
            h->seconds(0.6);
        }
    }

    // A save in which robbers 1..levels.size() have these levels and `rows` rows show.
    static std::function<void(eng::Store&)> Crew(std::vector<int> levels, int rows) {
        return [levels, rows](eng::Store& s) {
            s.setBool("Rob_Check", true);
            for (size_t i = 0; i < levels.size(); ++i) {
                s.setInt("Rob" + std::to_string(i + 1) + "Level", levels[i]);
            }
            s.setInt("RobUnlockIndex", rows);
        };
    }
    // All 28 hired, at `level`.
    static std::function<void(eng::Store&)> WholeCrew(int level = 1) {
        return Crew(std::vector<int>(Robber::kCount, level), Robber::kCount);
    }

    Robber& R(int number) const { return scene->robber(number - 1); }
    int Count(const std::string& sound) const {
        int n = 0;
        for (const auto& s : h->sounds()) n += s == sound;
        return n;
    }
    // Pictures that were asked for and are not there (sounds aside: they have their own
    // checks).
    std::vector<std::string> MissingPictures() const {
        std::vector<std::string> missing;
        for (const auto& path : h->missingAssets()) {
            if (path.rfind("sound/", 0) != 0) missing.push_back(path);
        }
        return missing;
    }

    GameScene* scene = nullptr;
};
