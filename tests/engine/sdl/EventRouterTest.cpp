// SDL's events as the director sees them: mouse and fingers as touches in design units,
// one touch per finger, keys, minimising and restoring, resizing, quitting.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>

#include "../support/EngineFixture.h"
#include "engine/backend/sdl/Events.h"
#include "engine/director/Application.h"
#include "engine/input/Touch.h"
#include "engine/node/Layer.h"
#include "engine/ui/ScrollView.h"

namespace eng::test {
namespace {

using sdl::EventRouter;

SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
    }
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y, e.tfinger.touchId = device;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event window(Uint8 event, int d1 = 0, int d2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event, e.window.data1 = d1, e.window.data2 = d2;
    return e;
}

SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

struct LifeLog : Application {
    bool onLaunched(Context&) override { return true; }
    void onEnterBackground() override { log += "bg "; }
    void onEnterForeground() override { log += "fg "; }
    void onQuit() override { log += "quit "; }
    std::string log;
};

class Router : public EngineTest {
  protected:
    Router() {
        director().setApplication(&app);
        auto l = TouchListener::create();
        l->onBegan = [this](Touch& t) {
            note("b", t);
            return true;
        };
        l->onMoved = [this](Touch& t) { note("m", t); };
        l->onEnded = [this](Touch& t) { note("e", t); };
        l->onCancelled = [this](Touch& t) { note("c", t); };
        scene->addTouchListener(l);
        auto k = KeyListener::create();
        k->onPressed = [this](KeyCode c) { touches << "down:" << keyName(c) << " "; };
        k->onReleased = [this](KeyCode c) { touches << "up:" << keyName(c) << " "; };
        scene->addKeyListener(k);
        // A high-DPI window: 375 x 667 points drawn on 750 x 1334 pixels.
        router.setWindowSize({375, 667}, {750, 1334});
    }
    void note(const char* what, Touch& t) {
        touches << what << t.id << "(" << t.location().x << "," << t.location().y << ") ";
    }
    std::string feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) router.handle(e);
        frames(1);
        std::string s = touches.str();
        touches.str("");
        return s;
    }

    LifeLog app;
    Size drawable{750, 1334};
    EventRouter router{director(), [this] { return drawable; }};
    std::ostringstream touches;
};

TEST_F(Router, MouseLeftButtonIsOneTouchInDesignUnits) {
    // Point (100, 200) is pixel (200, 400): design x 200, y 1334 - 400.
    EXPECT_EQ(feed({mouse(SDL_MOUSEMOTION, 50, 50)}), "");  // no button held: no touch
    EXPECT_EQ(feed({mouse(SDL_MOUSEBUTTONDOWN, 100, 200)}), "b0(200,934) ");
    EXPECT_EQ(feed({mouse(SDL_MOUSEMOTION, 110, 200),
                    mouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT)}),
              "m0(220,934) ");
    EXPECT_EQ(feed({mouse(SDL_MOUSEBUTTONUP, 120, 0)}), "e0(240,1334) ");
    EXPECT_EQ(feed({mouse(SDL_MOUSEBUTTONUP, 120, 0),
                    mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_MIDDLE)}),
              "");
    EXPECT_EQ(router.touchesDown(), 0);
}

TEST_F(Router, FingersAreTouchesAndSyntheticDuplicatesAreIgnored) {
    // SDL doubles each finger as a mouse event and (if asked) the mouse as a finger.
    EXPECT_EQ(feed({finger(SDL_FINGERDOWN, 41, 0.5f, 0.25f),
                    mouse(SDL_MOUSEBUTTONDOWN, 187, 166, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                    finger(SDL_FINGERDOWN, 99, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)}),
              "b1(375,1000.5) ");
    EXPECT_EQ(feed({finger(SDL_FINGERDOWN, 42, 0, 1)}), "b2(0,0) ");
    EXPECT_EQ(router.touchesDown(), 2);
    EXPECT_EQ(feed({finger(SDL_FINGERMOTION, 42, 1, 1), finger(SDL_FINGERUP, 41, 0.5f, 0.5f),
                    mouse(SDL_MOUSEBUTTONUP, 187, 333, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}),
              "m2(750,0) e1(375,667) ");
    // A lifted finger's id is free again; an unknown finger's move is nothing.
    EXPECT_EQ(feed({finger(SDL_FINGERDOWN, 43, 0, 0), finger(SDL_FINGERMOTION, 1234, 0, 0)}),
              "b1(0,1334) ");
    EXPECT_EQ(feed({finger(SDL_FINGERUP, 42, 1, 1), finger(SDL_FINGERUP, 43, 0, 0)}),
              "e2(750,0) e1(0,1334) ");
}

TEST_F(Router, BackKeysAndKeyRepeat) {
    EXPECT_EQ(feed({key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, 1),
                    key(SDL_KEYUP, SDLK_ESCAPE)}),
              "down:back up:back ");
    EXPECT_EQ(feed({key(SDL_KEYDOWN, SDLK_BACKSPACE), key(SDL_KEYDOWN, SDLK_AC_BACK)}),
              "down:back down:back ");
    EXPECT_EQ(feed({key(SDL_KEYDOWN, SDLK_q), key(SDL_KEYUP, SDLK_q)}), "");
    EXPECT_EQ(router.handle(key(SDL_KEYDOWN, SDLK_F11)), EventRouter::Outcome::ToggleFullscreen);
    EXPECT_EQ(router.handle(key(SDL_KEYDOWN, SDLK_F11, 1)), EventRouter::Outcome::None);
    // Alt+Enter is full screen too, and neither half reaches the game as Enter.
    SDL_Event altEnter = key(SDL_KEYDOWN, SDLK_RETURN);
    altEnter.key.keysym.mod = KMOD_LALT;
    EXPECT_EQ(router.handle(altEnter), EventRouter::Outcome::ToggleFullscreen);
    altEnter.type = SDL_KEYUP;
    EXPECT_EQ(feed({altEnter}), "");
    EXPECT_EQ(feed({key(SDL_KEYDOWN, SDLK_RETURN), key(SDL_KEYUP, SDLK_m)}), "down:enter up:mute ");
}

TEST_F(Router, ASleepIsLeavingAndComingBackAndUnfocusedKeepsRunning) {
    feed({window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_FALSE(director().isInBackground());
    EXPECT_EQ(app.log, "");
    router.awayAndBack();
    EXPECT_EQ(app.log, "bg fg ");
    EXPECT_FALSE(director().isInBackground());
    // Minimised already: the sleep changes nothing.
    feed({window(SDL_WINDOWEVENT_MINIMIZED)});
    router.awayAndBack();
    EXPECT_EQ(app.log, "bg fg bg ");
    EXPECT_TRUE(director().isInBackground());
}

TEST_F(Router, TheWheelScrollsTheFrontMostScrollViewUnderThePointer) {
    auto back = ScrollView::create({750, 1334}, Layer::create());
    back->setContentSize({750, 3000});
    back->setContentOffset({0, -1000});
    scene->addChild(back, 1);
    auto front = ScrollView::create({750, 400}, Layer::create());
    front->setDirection(ScrollDirection::Horizontal);
    front->setContentSize({2000, 400});
    front->setContentOffset({-500, 0});
    scene->addChild(front, 2);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    SDL_WarpMouseInWindow(nullptr, 10, 600);  // no window: the pointer reads (0, 0)
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    // The pointer at the top left: over the back view only; a notch up shows more above.
    ASSERT_LT(y, 667 - 200);
    feed({wheel});
    EXPECT_LT(back->contentOffset().y, -1000);
    EXPECT_EQ(front->contentOffset().x, -500);
}

TEST_F(Router, MinimisingIsTheBackgroundAndRestoringComesBack) {
    feed({mouse(SDL_MOUSEBUTTONDOWN, 10, 10)});
    // Minimising sends both events; the application hears it once, and the touch that
    // was down is cancelled.
    EXPECT_EQ(feed({window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_HIDDEN)}),
              "c0(20,1314) ");
    EXPECT_TRUE(director().isInBackground());
    // Away, input is dropped: the old button's release and a new press alike.
    EXPECT_EQ(feed({mouse(SDL_MOUSEBUTTONUP, 10, 10), finger(SDL_FINGERDOWN, 5, 0, 0),
                    key(SDL_KEYDOWN, SDLK_ESCAPE)}),
              "");
    feed({window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_FALSE(director().isInBackground());
    EXPECT_EQ(feed({finger(SDL_FINGERUP, 5, 0, 0), mouse(SDL_MOUSEBUTTONDOWN, 0, 0)}),
              "b0(0,1334) ");
    // The phone's own events do the same.
    feed({plain(SDL_APP_WILLENTERBACKGROUND)});
    feed({plain(SDL_APP_DIDENTERFOREGROUND)});
    // A plain "shown" when we were never away is not a return.
    feed({window(SDL_WINDOWEVENT_SHOWN)});
    EXPECT_EQ(app.log, "bg fg bg fg ");
}

TEST_F(Router, AClickWhosePressSdlSwallowedAfterComingBackIsATap) {
    // The button held at leaving is let go while the window is away, out of SDL's sight:
    // SDL drops the next press as a repeat and sends only its release.
    feed({mouse(SDL_MOUSEBUTTONDOWN, 10, 10)});
    feed({window(SDL_WINDOWEVENT_MINIMIZED)});
    feed({window(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_EQ(feed({mouse(SDL_MOUSEBUTTONUP, 100, 200)}), "b0(200,934) e0(200,934) ");
    EXPECT_EQ(feed({mouse(SDL_MOUSEBUTTONUP, 100, 200)}), "") << "only the first";
    EXPECT_EQ(feed({mouse(SDL_MOUSEBUTTONDOWN, 5, 5), mouse(SDL_MOUSEBUTTONUP, 5, 5)}),
              "b0(10,1324) e0(10,1324) ");

    // A release SDL saw while we were away, or a press it sent after, leaves no stray tap.
    feed({mouse(SDL_MOUSEBUTTONDOWN, 10, 10)});
    feed({window(SDL_WINDOWEVENT_MINIMIZED), mouse(SDL_MOUSEBUTTONUP, 10, 10)});
    feed({window(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_EQ(feed({mouse(SDL_MOUSEBUTTONUP, 100, 200)}), "");
    feed({mouse(SDL_MOUSEBUTTONDOWN, 10, 10)});
    feed({window(SDL_WINDOWEVENT_MINIMIZED)});
    feed({window(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_EQ(feed({mouse(SDL_MOUSEBUTTONDOWN, 100, 200), mouse(SDL_MOUSEBUTTONUP, 100, 200),
                    mouse(SDL_MOUSEBUTTONUP, 100, 200)}),
              "b0(200,934) e0(200,934) ");
}

TEST_F(Router, ResizingChangesTheFrameAndTheTouchMapping) {
    // Twice as tall, in points and pixels: fixed width keeps 750 and shows more height.
    drawable = {750, 2668};
    feed({window(SDL_WINDOWEVENT_SIZE_CHANGED, 375, 1334)});
    EXPECT_EQ(director().frameSize(), Size(750, 2668));
    EXPECT_EQ(director().visibleSize(), Size(750, 2668));
    EXPECT_EQ(feed({mouse(SDL_MOUSEBUTTONDOWN, 375, 1334)}), "b0(750,0) ");
    // Plain pixels now (the window moved to a normal display).
    drawable = {300, 600};
    feed({window(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 600)});
    EXPECT_EQ(director().visibleSize(), Size(750, 1500));
    EXPECT_EQ(feed({mouse(SDL_MOUSEBUTTONUP, 150, 300)}), "e0(375,750) ");
}

TEST_F(Router, QuitEvents) {
    for (Uint32 t : {SDL_QUIT, SDL_APP_TERMINATING})
        EXPECT_EQ(router.handle(plain(t)), EventRouter::Outcome::Quit) << t;
    EXPECT_EQ(router.handle(window(SDL_WINDOWEVENT_CLOSE)), EventRouter::Outcome::Quit);
    EXPECT_EQ(router.handle(window(SDL_WINDOWEVENT_EXPOSED)), EventRouter::Outcome::None);
    EXPECT_EQ(app.log, "");  // the loop decides when to quit
}

}  // namespace
}  // namespace eng::test
