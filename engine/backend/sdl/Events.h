#pragma once
// Turns SDL's events into the director's: the left mouse button and touchscreen fingers
// into touches (design units, y up), Escape / Backspace / AC_Back into the back key,
// minimising into going to the background and restoring into coming back, a resize into
// a new frame size. Kept apart from the loop so it can be fed events without a window.
//
// One finger is one touch: SDL's mouse events made from touches, and touch events made
// from the mouse, are ignored. The mouse is touch 0; fingers take the lowest free id
// from 1.
#include <SDL_events.h>

#include <functional>
#include <vector>

#include "engine/base/Types.h"

namespace eng {
class Director;
}

namespace eng::sdl {

class EventRouter {
  public:
    enum class Outcome { None, Quit, ToggleFullscreen };

    // `drawableSize` answers the window's size in pixels (it differs from the size in
    // points on high-DPI displays); it is asked on each resize.
    EventRouter(Director& director, std::function<Size()> drawableSize);

    // The window's size in points and in pixels (at start, and after each resize).
    void setWindowSize(Size points, Size pixels);

    Outcome handle(const SDL_Event& e);
    // The machine slept (a suspended laptop): leave and come back, as around a phone's
    // locked screen. Nothing if the game is in the background already.
    void awayAndBack();

    // Forgets the touches in progress (their ends will not be delivered).
    void dropTouches();
    int touchesDown() const;

  private:
    Vec2 mouseToPixels(float x, float y) const;
    Vec2 fingerToPixels(float x, float y) const;
    void handleWindow(const SDL_WindowEvent& w);
    void toBackground();
    void toForeground();
    int fingerId(SDL_FingerID finger, bool allocate);
    void releaseFinger(SDL_FingerID finger);

    Director& director_;
    std::function<Size()> drawableSize_;
    Size points_{750, 1334}, pixels_{750, 1334};
    bool mouseDown_ = false;
    bool staleMousePress_ = false;  // the mouse was down when we went away
    struct Finger {
        SDL_FingerID sdl;
        int id;
    };
    std::vector<Finger> fingers_;
};

}  // namespace eng::sdl
