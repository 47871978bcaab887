#pragma once
// The real game, run headless on a save file of its own that a second start can reuse:
// the one fixture of the game's scene tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/testing/Harness.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/GameScene.h"
#include "game/app/QrnApplication.h"
#include "game/state/Money.h"

class GameTest : public ::testing::Test {
  protected:
    // `base` sets the device (language, clock, frame); the save path is the fixture's.
    explicit GameTest(eng::HarnessOptions base = {}) : options(std::move(base)) {
        // The money counters are the program's: a test starts from none, whatever ran
        // before it in this process.
        pGold = pTotalGold = pAllTotalGold = 0;
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("qrn-game-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        options.savePath = (dir_ / "save.sqlite").string();
    }
    ~GameTest() override {
        Stop();
        std::filesystem::remove_all(dir_);
    }

    // A new harness on the same save (the previous one, if any, is closed first). Stored
    // keys may be set on it before Launch().
    eng::Harness& Open() {
        Stop();
        h = std::make_unique<eng::Harness>(options);
        EXPECT_TRUE(h->ok()) << h->openReport().message;
        return *h;
    }
    void Launch() {
        if (!h) Open();
        app = std::make_unique<QrnApplication>();
        ASSERT_TRUE(h->start(*app));
    }
    // Straight to the game scene: the intro counts as seen.
    GameScene& StartGame() {
        Open();
        h->store().setBool("isIntro", true);
        Launch();
        h->seconds(2.6);
        scene = Running<GameScene>();
        EXPECT_NE(scene, nullptr);
        return *scene;
    }
    // Runs the logo into the game scene (`scene`); `prepare` may fill the store first.
    // With `dismissTitle` the first tap takes the title away (it earns nothing).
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
            ASSERT_FALSE(frame().titleShowing);
        }
    }
    // A save in which the family's members 1..levels.size() ("Hack" PCs or "Rob" robbers)
    // have these levels and its panel shows `rows` rows.
    static std::function<void(eng::Store&)> Levels(const std::string& family,
                                                   std::vector<int> levels, int rows) {
        return [family, levels, rows](eng::Store& s) {
            s.setBool(family + "_Check", true);
            for (size_t i = 0; i < levels.size(); ++i) {
                s.setInt(family + std::to_string(i + 1) + "Level", levels[i]);
            }
            s.setInt(family + "UnlockIndex", rows);
        };
    }
    // A save whose player has been through every tutorial step: none comes (no buff,
    // debuff or officer of theirs among what a test counts).
    static void TutorialsDone(eng::Store& s) {
        for (int n = 2; n <= 6; ++n) s.setBool("isTutorial" + std::to_string(n), true);
    }
    void Stop() {
        h.reset();  // the harness drives the application: it goes first
        app.reset();
    }

    template <class T>
    T* Running() const {
        eng::Scene* running = h ? h->scene() : nullptr;
        if (!running) return nullptr;
        for (const auto& child : running->children()) {
            if (auto* t = dynamic_cast<T*>(child.get())) return t;
        }
        return nullptr;
    }

    // Visible sprites showing `path`.
    int Showing(const std::string& path) const {
        int n = 0;
        for (eng::Node* node : h->spritesShowing(path)) n += node->isVisibleInTree() ? 1 : 0;
        return n;
    }
    // How often `sound` was played.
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

    // The running game's parts (after Start() or StartGame()).
    SceneFrame& frame() const { return scene->frame; }
    Tabs& tabs() const { return scene->frame.tabs; }
    Income& income() const { return scene->income; }
    CityFeature& city() const { return scene->city; }
    HackingFeature& hacking() const { return scene->hacking; }
    CrewFeature& crew() const { return scene->crew; }
    SafeFeature& safe() const { return scene->safe; }
    EtcFeature& etc() const { return scene->etc; }
    GuidanceFeature& guidance() const { return scene->guidance; }
    PoliceFeature& police() const { return scene->police; }

    eng::HarnessOptions options;
    std::unique_ptr<QrnApplication> app;
    std::unique_ptr<eng::Harness> h;
    GameScene* scene = nullptr;  // set by Start() and StartGame()

  private:
    std::filesystem::path dir_;
};
