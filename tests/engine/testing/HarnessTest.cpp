// The harness as a game test uses it: start an application on a fresh save, tap, drag, press
// back, leave and come back, move the clock, then read the store, labels, sounds, pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/EngineFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/device/Clock.h"
#include "engine/director/Application.h"
#include "engine/input/Touch.h"
#include "engine/node/Label.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/testing/Harness.h"

namespace eng::test {
namespace {

// A button at (100..200, 100..200) that counts taps into the store and plays a sound; a
// label showing the count; a once-a-second timer; the back key and leaving are recorded.
struct TinyGame : Application {
    Context* ctx = nullptr;
    Ref<Label> count;
    int moves = 0;
    std::string events;
    bool onLaunched(Context& c) override {
        ctx = &c;
        auto scene = Scene::create();
        auto button = Sprite::create(c, "button.png");
        // With the anchor at the lower left corner, the position is that corner, so the 100 x 100
        // picture covers exactly 100..200 both ways.
        button->setAnchorPoint({0, 0});
        button->setPosition(100, 100);
        scene->addChild(button);
        Sprite* raw = button.get();
        auto l = TouchListener::create();
        l->swallow = true;
        // The answer decides whether the button claims the touch. For one that begins outside the
        // box it is false, so neither a move nor a tap is counted.
        l->onBegan = [raw](Touch& t) { return raw->boundingBox().containsPoint(t.location()); };
        l->onMoved = [this](Touch&) { ++moves; };
        // The end position is not checked: a touch that began on the button counts as a tap
        // wherever it is lifted, drags included.
        l->onEnded = [this](Touch&) {
            ctx->store().setInt("taps", ctx->store().getInt("taps") + 1);
            ctx->audio().playEffect("sound/button1.wav");
            count->setString(std::to_string(ctx->store().getInt("taps")));
        };
        button->addTouchListener(l);
        count = Label::createWithSystemFont(c, "0", "DejaVu Sans", 20);
        scene->addChild(count);
        // Stores the clock's time at each firing, so a test can tell both that the timer ran and
        // what time the game saw.
        scene->schedule(
            "second", [this](float) { ctx->store().setDouble("lastTick", ctx->clock().now()); }, 1);
        auto keys = KeyListener::create();
        // Each event leaves a trailing space, which the expected strings must include.
        keys->onReleased = [this](KeyCode k) { events += std::string(keyName(k)) + " "; };
        scene->addKeyListener(keys);
        c.director().runWithScene(scene);
        return true;
    }
    void onEnterBackground() override { events += "background "; }
    void onEnterForeground() override { events += "foreground "; }
};

class HarnessTest : public testing::Test {
  protected:
    HarnessTest() { assets.solid("button.png", 100, 100, {255, 0, 0, 255}); }
    HarnessOptions options() {
        HarnessOptions o;
        o.assetRoot = assets.root();
        return o;
    }
    // A member of the fixture, so the pictures outlive the harnesses that are locals of the test
    // bodies.
    TempAssets assets;
};

TEST_F(HarnessTest, TapsDragsKeysAndLeavingReachTheGame) {
    // Declared before the harness: locals are destroyed in reverse order, so the harness that
    // drives the game goes first.
    TinyGame game;
    Harness h(options());
    ASSERT_TRUE(h.start(game));
    h.tap(150, 150);
    h.tap(50, 50);  // misses the button
    EXPECT_EQ(h.store().getInt("taps"), 1);
    EXPECT_EQ(h.sounds(), std::vector<std::string>{"sound/button1.wav"});
    EXPECT_NE(h.findLabel("1"), nullptr);
    EXPECT_EQ(h.labelTexts(), std::vector<std::string>{"1"});
    EXPECT_EQ(h.spritesShowing("button.png").size(), 1u);
    // Five steps give five moves. The drag begins on the button, so lifting the finger raises the
    // count from 1 to 2.
    h.drag({110, 110}, {190, 190}, 5);
    EXPECT_EQ(game.moves, 5);
    EXPECT_EQ(h.store().getInt("taps"), 2);
    h.back();
    h.background();
    h.foreground();
    EXPECT_EQ(game.events, "back background foreground ");
    // A missing sound is one of the missing assets.
    EXPECT_EQ(h.missingAssets(), std::vector<std::string>{"sound/button1.wav"});
}

TEST_F(HarnessTest, TimeMovesByFramesAndTheClockCanJump) {
    TinyGame game;
    Harness h(options());
    ASSERT_TRUE(h.start(game));
    const double t0 = h.now();
    h.seconds(1);
    EXPECT_NEAR(h.now() - t0, 1, 1e-9);
    EXPECT_EQ(h.director().frameCount(), 60u);
    // The timer fires on the 60th frame, when the clock reads one second past the start.
    EXPECT_NEAR(h.store().getDouble("lastTick"), t0 + 1, 1e-9);
    h.jumpClock(3600);  // no frames run
    EXPECT_EQ(h.director().frameCount(), 60u);
    h.seconds(1);
    // One second run, 3600 jumped and one more run make 3602; the next tick sees the jumped clock.
    EXPECT_NEAR(h.store().getDouble("lastTick"), t0 + 3602, 1e-9);
    ASSERT_TRUE(h.setLocalTime(2026, 3, 1, 23, 40, 0));
    EXPECT_EQ(h.clock().localTime().minute, 40);
}

TEST_F(HarnessTest, SaveIsTemporaryUnlessGivenAndSurvivesARestart) {
    std::string temp;
    {
        TinyGame game;
        Harness h(options());
        ASSERT_TRUE(h.start(game));
        // Copied out, because the path is needed after the harness is gone.
        temp = h.store().path();
        EXPECT_TRUE(std::filesystem::exists(temp));
    }
    EXPECT_FALSE(std::filesystem::exists(temp));

    HarnessOptions o = options();
    o.savePath = assets.root() + "/kept.sqlite";
    {
        TinyGame game;
        Harness h(o);
        ASSERT_TRUE(h.start(game));
        h.tap(150, 150);
    }
    TinyGame game;
    // Opened only after the first harness has closed the save at the end of its block; the tap
    // made there must be read back from the file.
    Harness again(o);
    ASSERT_TRUE(again.start(game));
    EXPECT_EQ(again.store().getInt("taps"), 1);
}

TEST_F(HarnessTest, ScreenshotIsAPngOfTheFrame) {
    TinyGame game;
    HarnessOptions o = options();
    // Half of the 750 x 1334 design size, so the button's 100..200 lands on pixels 50..100, with
    // its middle at 75.
    o.frameSize = {375, 667};
    Harness h(o);
    ASSERT_TRUE(h.start(game));
    const std::string png = assets.root() + "/shot.png";
    ASSERT_TRUE(h.screenshot(png));
    Shot read(IMG_Load(png.c_str()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->w, 375);
    EXPECT_EQ(read->h, 667);
    // Converted to a fixed byte order first, since the loaded PNG may have another pixel format.
    // Image rows count from the top while the scene's y counts from the bottom, hence 667 - 75.
    Shot rgba(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGBA32, 0));
    EXPECT_EQ(pixelAt(rgba.get(), 75, 667 - 75), (Rgba{255, 0, 0, 255}));  // the button, half size
    EXPECT_EQ(pixelAt(rgba.get(), 20, 20), (Rgba{0, 0, 0, 255}));
    EXPECT_FALSE(h.screenshot(assets.root() + "/no/such/folder/shot.png"));
}

}  // namespace
}  // namespace eng::test
