// The director: visible size under both policies, plain and faded scene changes (timing,
// who runs when, what is drawn), scenes replacing themselves, pause and stopped animation,
// application events and the message box.
#include <gtest/gtest.h>

#include <cmath>

#include "../support/EngineFixture.h"
#include "engine/action/Actions.h"
#include "engine/director/Application.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"

namespace eng::test {
namespace {

TEST(DirectorResolution, VisibleSizeFollowsThePolicy) {
    struct Case {
        Size frame;
        ResolutionPolicy policy;
        Size visible;
        float scale;
    };
    const Case cases[] = {
        {{750, 1334}, ResolutionPolicy::FixedWidth, {750, 1334}, 1},
        {{375, 667}, ResolutionPolicy::FixedWidth, {750, 1334}, 0.5f},
        {{1080, 2400}, ResolutionPolicy::FixedWidth, {750, 2400 / 1.44f}, 1.44f},
        {{1000, 1334}, ResolutionPolicy::FixedHeight, {1000, 1334}, 1},
        {{2000, 667}, ResolutionPolicy::FixedHeight, {4000, 1334}, 0.5f},
    };
    headless::Runner r;
    for (const Case& c : cases) {
        r.director().setDesignResolution(750, 1334, c.policy);
        r.director().setFrameSize(c.frame);
        EXPECT_NEAR(r.director().visibleSize().width, c.visible.width, 0.01) << c.frame.width;
        EXPECT_NEAR(r.director().visibleSize().height, c.visible.height, 0.01) << c.frame.width;
        EXPECT_NEAR(r.director().contentScale(), c.scale, 1e-5);
        EXPECT_EQ(r.director().visibleOrigin(), (Vec2{0, 0}));
        // The window's top-left pixel is the top-left of the visible area.
        const Vec2 tl = r.director().pixelToDesign({0, 0});
        EXPECT_NEAR(tl.y, c.visible.height, 0.01);
    }
    // Nonsense is refused and the last good value kept.
    r.director().setFrameSize({0, 100});
    r.director().setDesignResolution(-1, 5, ResolutionPolicy::FixedWidth);
    EXPECT_EQ(r.director().frameSize(), (Size{2000, 667}));
    EXPECT_EQ(r.director().designResolution(), (Size{750, 1334}));
}

// A portrait game on every shape of screen: fixed height as soon as the frame is wider
// than the design's proportions, the design upright in the middle, nothing cut off.
TEST(DirectorResolution, FittingTheDesignKeepsItUprightOnAnyScreen) {
    struct Case {
        Size frame;
        ResolutionPolicy policy;
        Size visible;
    };
    const Case cases[] = {
        {{1920, 1080}, ResolutionPolicy::FixedHeight, {750, 1334}},
        {{1366, 768}, ResolutionPolicy::FixedHeight, {750, 1334}},
        {{1024, 768}, ResolutionPolicy::FixedHeight, {750, 1334}},
        {{1280, 1024}, ResolutionPolicy::FixedHeight, {750, 1334}},
        {{2560, 1080}, ResolutionPolicy::FixedHeight, {750, 1334}},
        {{1080, 1920}, ResolutionPolicy::FixedHeight, {750, 1334}},  // a hair wider than 750:1334
        {{750, 1334}, ResolutionPolicy::FixedWidth, {750, 1334}},
        {{1080, 2340}, ResolutionPolicy::FixedWidth, {750, 1625}},
        {{1440, 3200}, ResolutionPolicy::FixedWidth, {750, 1666.67f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height));
        headless::Runner r;
        r.director().setFrameSize(c.frame);
        r.director().fitDesignResolution(750, 1334);
        EXPECT_EQ(r.director().resolutionPolicy(), c.policy);
        const Size v = r.director().visibleSize();
        EXPECT_NEAR(v.width, c.visible.width, 0.01);
        EXPECT_NEAR(v.height, c.visible.height, 0.01);
        // The visible area's corners land inside the frame, centred, touching two sides.
        const float s = r.director().contentScale();
        const Vec2 bl = r.director().pixelToDesign({0, c.frame.height});
        const Vec2 tr = r.director().pixelToDesign({c.frame.width, 0});
        EXPECT_NEAR(bl.x + tr.x, v.width, 0.01);
        EXPECT_NEAR(bl.y + tr.y, v.height, 0.01);
        EXPECT_LE(bl.x, 0.001f);
        EXPECT_LE(bl.y, 0.001f);
        EXPECT_TRUE(std::fabs(v.width * s - c.frame.width) < 0.01f ||
                    std::fabs(v.height * s - c.frame.height) < 0.01f);
        // A later resize keeps the same area.
        r.director().setFrameSize({c.frame.height, c.frame.width});
        EXPECT_EQ(r.director().visibleSize(), v);
    }
}

// A scene that logs its entering and leaving.
struct LoggedScene : Scene {
    std::string name;
    std::string* log;
    LoggedScene(std::string n, std::string* l) : name(std::move(n)), log(l) {}
    void onEnter() override {
        Scene::onEnter();
        *log += "+" + name;
    }
    void onExit() override {
        *log += "-" + name;
        Scene::onExit();
    }
};

class DirectorScenes : public EngineTest {
  protected:
    Ref<LoggedScene> make(const std::string& name) {
        return std::make_shared<LoggedScene>(name, &log);
    }
    std::string log;
};

TEST_F(DirectorScenes, PlainReplacementHappensAtTheEndOfTheFrameAndReleasesTheOldScene) {
    auto first = make("1");
    director().replaceScene(first);
    EXPECT_EQ(director().runningScene(), scene.get());  // not before the frame ends
    frames(1);
    EXPECT_EQ(director().runningScene(), first.get());
    WeakRef<Scene> old = scene;
    scene.reset();
    EXPECT_TRUE(old.expired());

    // A scene replacing itself from its own action's callback, as the logo scene does.
    auto second = make("2");
    first->runAction(Sequence::create(
        {DelayTime::create(0.5f), CallFunc::create([&] { director().replaceScene(second); })}));
    frames(29);
    EXPECT_EQ(director().runningScene(), first.get());
    frames(1);
    EXPECT_EQ(director().runningScene(), second.get());
    EXPECT_EQ(log, "+1-1+2");
}

TEST_F(DirectorScenes, FadeCoversTheOldSceneThenUncoversTheNew) {
    assets.solid("white.png", 40, 40, {255, 255, 255, 255});
    auto oldPic = Sprite::create(ctx(), "white.png");
    oldPic->setPosition(100, 100);
    scene->addChild(oldPic);
    auto next = make("next");
    auto newPic = Sprite::create(ctx(), "white.png");
    newPic->setPosition(600, 600);
    next->addChild(newPic);
    int oldTicks = 0, newTicks = 0;
    scene->schedule("t", [&](float) { ++oldTicks; });
    next->schedule("t", [&](float) { ++newTicks; });
    WeakRef<Scene> oldScene = scene;
    scene.reset();

    director().replaceSceneWithFade(next, 1.0f);
    frames(1);  // the fade starts: the new scene has entered, the old one still runs
    EXPECT_EQ(log, "+next");
    EXPECT_EQ(director().runningScene(), next.get());
    EXPECT_TRUE(director().isInTransition());

    struct Sample {
        int frame;  // frames since the fade started
        bool oldShown;
        int cover;  // 0..255
    };
    const Sample samples[] = {{15, true, 128}, {29, true, 247}, {31, false, 247}, {45, false, 128}};
    int at = 0;
    for (const Sample& s : samples) {
        frames(s.frame - at);
        at = s.frame;
        EXPECT_NEAR(director().fadeCover(), s.cover, 5) << s.frame;
        Shot shot = this->shot();
        const Rgba o = pixelAt(shot.get(), 100, 1334 - 100),
                   n = pixelAt(shot.get(), 600, 1334 - 600);
        const int lit = 255 - s.cover;
        EXPECT_NEAR(o.r, s.oldShown ? lit : 0, 6) << s.frame;
        EXPECT_NEAR(n.r, s.oldShown ? 0 : lit, 6) << s.frame;
    }
    // Touches are ignored while it runs.
    int touched = 0;
    auto l = TouchListener::create();
    l->onBegan = [&](Touch&) { return ++touched > 0; };
    next->addTouchListener(l);
    director().input().touchBegan(0, {5, 5});
    frames(1);
    EXPECT_EQ(touched, 0);
    frames(60 - at - 1);  // one second in all
    EXPECT_FALSE(director().isInTransition());
    EXPECT_TRUE(oldScene.expired());
    EXPECT_EQ(log, "+next");  // the old scene was a plain one: only the new one logs
    EXPECT_GE(oldTicks, 59);  // the old scene ran until it left
    EXPECT_GE(newTicks, 59);
    director().input().touchBegan(0, {5, 5});
    frames(1);
    EXPECT_EQ(touched, 1);
}

TEST_F(DirectorScenes, PauseFreezesTimeButNotInputAndStoppedAnimationFreezesAll) {
    int ticks = 0, touches = 0;
    scene->schedule("t", [&](float) { ++ticks; });
    auto l = TouchListener::create();
    l->onBegan = [&](Touch&) { return ++touches > 0; };
    scene->addTouchListener(l);
    director().replaceSceneWithFade(make("x"), 1);
    frames(1);
    director().pause();
    frames(120);
    EXPECT_TRUE(director().isInTransition());  // fades stand still too
    EXPECT_EQ(ticks, 1);
    director().resume();
    frames(60);
    EXPECT_FALSE(director().isInTransition());

    auto s = make("y");
    director().replaceScene(s);
    frames(1);
    s->addTouchListener(l);
    s->schedule("t", [&](float) { ++ticks; });
    ticks = 0;
    director().pause();
    director().input().touchBegan(0, {1, 1});
    frames(1);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(ticks, 0);
    director().resume();
    director().stopAnimation();
    const uint64_t before = director().frameCount();
    frames(10);
    EXPECT_EQ(director().frameCount(), before);
    EXPECT_EQ(ticks, 0);
    director().startAnimation();
    frames(1);
    EXPECT_EQ(ticks, 1);
}

struct RecordingApp : Application {
    std::string events;
    Context* ctx = nullptr;
    bool onLaunched(Context& c) override {
        ctx = &c;
        events += "launched ";
        return true;
    }
    void onEnterBackground() override {
        events += "background ";
        ctx->store().setInt("left", 1);
    }
    void onEnterForeground() override { events += "foreground "; }
};

TEST(DirectorApplication, EventsReachTheApplicationAndLeavingCommitsTheStore) {
    TempAssets dir;
    RecordingApp app;
    {
        headless::RunnerOptions o;
        o.savePath = dir.root() + "/save.sqlite";
        headless::Runner r(o);
        ASSERT_TRUE(r.launch(app));
        r.director().enterBackground();
        r.director().enterBackground();  // told twice, delivered once
        r.director().enterForeground();
        EXPECT_EQ(r.store().pendingCount(), 0u);  // committed with no frame after it
        r.director().messageBox("Save", "The save could not be read.");
        ASSERT_EQ(r.messageBoxes().size(), 1u);
        EXPECT_EQ(r.messageBoxes()[0].second, "The save could not be read.");
        r.director().quit();
        EXPECT_TRUE(r.director().isEnded());
    }
    EXPECT_EQ(app.events, "launched background foreground background ");  // quit saves as leaving
}

}  // namespace
}  // namespace eng::test
