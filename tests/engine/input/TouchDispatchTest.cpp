// Touch dispatch: front to back in drawing order, claiming, swallowing, who takes part
// (running, visible), moves and ends going to claimers only, changes made from callbacks;
// and keys, with the back key from Escape, Backspace and the Android back key.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "../support/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"

namespace eng::test {
namespace {

class TouchDispatch : public EngineTest {
  protected:
    // A node whose listener logs "<name><event>" and claims when `claims` says so.
    Ref<Node> listen(const std::string& name, bool claims, bool swallow, Node* parent = nullptr,
                     int z = 0) {
        auto n = Node::create();
        n->setName(name);
        auto l = TouchListener::create();
        l->swallow = swallow;
        l->onBegan = [this, name, claims](Touch&) {
            log += name + "b ";
            return claims;
        };
        l->onMoved = [this, name](Touch&) { log += name + "m "; };
        l->onEnded = [this, name](Touch&) { log += name + "e "; };
        l->onCancelled = [this, name](Touch&) { log += name + "c "; };
        n->addTouchListener(l);
        (parent ? parent : scene.get())->addChild(n, z);
        return n;
    }
    void down(float x = 10, float y = 10, int id = 0) {
        director().input().touchBegan(id, {x, y});
        frames(1);
    }
    void move(float x = 20, float y = 20, int id = 0) {
        director().input().touchMoved(id, {x, y});
        frames(1);
    }
    void up(float x = 20, float y = 20, int id = 0) {
        director().input().touchEnded(id, {x, y});
        frames(1);
    }
    std::string log;
};

TEST_F(TouchDispatch, VisitsFrontToBackInDrawingOrder) {
    auto back = listen("back", false, false, nullptr, -1);
    auto a = listen("a", false, false);
    auto b = listen("b", false, false);  // same z as a, added later: in front of it
    listen("bkid", false, false, b.get());
    listen("under", false, false, b.get(), -1);  // drawn before b itself
    auto top = listen("top", false, false, nullptr, 5);
    down();
    EXPECT_EQ(log, "topb bkidb bb underb ab backb ");
}

TEST_F(TouchDispatch, ClaimersGetMovesAndEndsAndSwallowingHidesTheTouch) {
    listen("back", true, false, nullptr, -1);
    listen("mid", true, true);                 // claims and swallows
    listen("front", true, false, nullptr, 1);  // claims, lets it through
    down();
    EXPECT_EQ(log, "frontb midb ");
    log.clear();
    move();
    up();
    EXPECT_EQ(log, "frontm midm fronte mide ");
    log.clear();
    move();  // the touch is over
    EXPECT_EQ(log, "");
}

TEST_F(TouchDispatch, OnlyRunningVisibleNodesTakePart) {
    auto hidden = listen("hidden", true, true, nullptr, 3);
    hidden->setVisible(false);
    auto parent = Node::create();
    parent->setVisible(false);
    scene->addChild(parent, 2);
    listen("hiddenParent", true, true, parent.get());
    auto off = Node::create();  // never added to the running scene
    off->addTouchListener(TouchListener::create());
    off->touchListener()->onBegan = [this](Touch&) {
        log += "off ";
        return true;
    };
    auto disabled = listen("disabled", true, true, nullptr, 1);
    disabled->touchListener()->enabled = false;
    listen("shown", true, true);
    down();
    EXPECT_EQ(log, "shownb ");
}

TEST_F(TouchDispatch, ChangesFromCallbacksAreSafe) {
    // The front listener removes the node behind it and itself; neither is then offered
    // the touch, and ends only reach claimers still in the scene.
    auto behind = listen("behind", true, false);
    auto front = Node::create();
    auto l = TouchListener::create();
    l->onBegan = [&](Touch&) {
        log += "frontb ";
        behind->removeFromParent();
        return true;
    };
    l->onEnded = [&](Touch&) {
        log += "fronte ";
        front->removeFromParent();
    };
    front->addTouchListener(l);
    scene->addChild(front, 1);
    down();
    up();
    EXPECT_EQ(log, "frontb fronte ");
    EXPECT_TRUE(scene->children().empty());

    // A claimer removed mid-touch hears nothing more.
    log.clear();
    auto gone = listen("gone", true, true);
    down();
    gone->removeFromParent();
    move();
    up();
    EXPECT_EQ(log, "goneb ");
}

TEST_F(TouchDispatch, TouchesCarryTheirPathAndFingersAreSeparate) {
    Touch seen;
    auto n = Node::create();
    auto l = TouchListener::create();
    l->onBegan = [](Touch&) { return true; };
    l->onMoved = [&](Touch& t) { seen = t; };
    n->addTouchListener(l);
    scene->addChild(n);
    down(10, 10, 0);
    down(300, 300, 1);
    move(15, 30, 0);
    EXPECT_EQ(seen.id, 0);
    EXPECT_EQ(seen.startLocation(), (Vec2{10, 10}));
    EXPECT_EQ(seen.previousLocation(), (Vec2{10, 10}));
    EXPECT_EQ(seen.location(), (Vec2{15, 30}));
    move(310, 290, 1);
    EXPECT_EQ(seen.id, 1);
    EXPECT_EQ(seen.delta(), (Vec2{10, -10}));
    EXPECT_EQ(director().input().activeTouches(), 2);
}

TEST_F(TouchDispatch, WindowPixelsBecomeDesignPoints) {
    Vec2 at;
    auto n = Node::create();
    auto l = TouchListener::create();
    l->onBegan = [&](Touch& t) {
        at = t.location();
        return false;
    };
    n->addTouchListener(l);
    scene->addChild(n);
    director().setFrameSize({375, 667});         // half scale
    director().touchBeganAtPixel(0, {50, 667});  // bottom-left area, y down
    frames(1);
    EXPECT_EQ(at, (Vec2{100, 0}));
}

TEST_F(TouchDispatch, KeysReachEveryRunningListener) {
    std::string keys;
    for (const char* name : {"a", "b"}) {
        auto n = Node::create();
        auto k = KeyListener::create();
        k->onReleased = [&keys, name](KeyCode c) { keys += std::string(name) + keyName(c) + " "; };
        n->addKeyListener(k);
        n->setVisible(false);  // keys do not care about visibility
        scene->addChild(n);
    }
    director().input().keyPressed(KeyCode::Back);
    director().input().keyReleased(KeyCode::Back);
    frames(1);
    EXPECT_EQ(keys, "bback aback ");

    const std::pair<int, KeyCode> map[] = {{SDLK_ESCAPE, KeyCode::Back},
                                           {SDLK_BACKSPACE, KeyCode::Back},
                                           {SDLK_AC_BACK, KeyCode::Back},
                                           {SDLK_RETURN, KeyCode::Enter},
                                           {SDLK_a, KeyCode::Unknown}};
    for (auto [sdl, code] : map) EXPECT_EQ(keyFromSdl(sdl), code) << sdl;
}

}  // namespace
}  // namespace eng::test
