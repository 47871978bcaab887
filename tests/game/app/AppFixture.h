#pragma once
// A headless game for the application shell's tests: one QrnApplication on a harness,
// with a save file that a second start can reuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/director/Director.h"
#include "engine/node/Label.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/testing/Harness.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/GameScene.h"
#include "game/app/QrnApplication.h"

class AppTest : public ::testing::Test {
protected:
    AppTest() {
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("qrn-app-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        options.savePath = (dir_ / "save.sqlite").string();
    }
    ~AppTest() override {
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
        GameScene* game = Running<GameScene>();
        EXPECT_NE(game, nullptr);
        return *game;
    }
    void Stop() {
        h.reset();  // the harness drives the application: it goes first
        app.reset();
    }

    template <class T>
    T* Running() const {
        eng::Scene* scene = h ? h->scene() : nullptr;
        if (!scene) return nullptr;
        for (const auto& child : scene->children()) {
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

    eng::HarnessOptions options;
    std::unique_ptr<QrnApplication> app;
    std::unique_ptr<eng::Harness> h;

private:
    std::filesystem::path dir_;
};
