/*
 * Each SDL event enters through handle(), which either passes it to the director or its input or
 * answers with an Outcome for the caller to act on. Touches go out in drawable pixels, so
 * setWindowSize() must have the current sizes before positions are right. Mouse and finger state
 * is kept here to pair every move and end with a touch that began. Going to the background clears
 * that state, and most input is ignored until the director is back in the foreground.
 */
#include "engine/backend/sdl/Events.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/input/Input.h"

namespace eng::sdl {

namespace {
constexpr int kMouseTouch = 0;
}

EventRouter::EventRouter(Director& director, std::function<Size()> drawableSize)
    : director_(director), drawableSize_(std::move(drawableSize)) {}

void EventRouter::setWindowSize(Size points, Size pixels) {
    // A size below 1 keeps the previous one, so mouseToPixels() never divides by zero.
    if (points.width >= 1 && points.height >= 1) points_ = points;
    if (pixels.width >= 1 && pixels.height >= 1) pixels_ = pixels;
    director_.setFrameSize(pixels_);
}

// SDL gives the mouse in window points. With 800x600 points and 1600x1200 pixels, (100, 50)
// becomes (200, 100).
Vec2 EventRouter::mouseToPixels(float x, float y) const {
    return {x * pixels_.width / points_.width, y * pixels_.height / points_.height};
}

// SDL gives fingers as fractions of the window, so the size in points plays no part: 0.5 across
// 1600 pixels is 800.
Vec2 EventRouter::fingerToPixels(float x, float y) const {
    return {x * pixels_.width, y * pixels_.height};
}

int EventRouter::touchesDown() const {
    return static_cast<int>(fingers_.size()) + (mouseDown_ ? 1 : 0);
}

// Later moves and ends of forgotten fingers find no id and are ignored. staleMousePress_ is left
// as it is, because toBackground() sets it just before calling this.
void EventRouter::dropTouches() {
    mouseDown_ = false;
    fingers_.clear();
}

// Gives a finger already held its existing id. A new one gets -1, or with `allocate` the lowest
// free id: while 1 and 3 are held, the next finger gets 2.
int EventRouter::fingerId(SDL_FingerID finger, bool allocate) {
    for (const Finger& f : fingers_)
        if (f.sdl == finger) return f.id;
    if (!allocate) return -1;
    int id = kMouseTouch + 1;
    while (
        std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; }))
        ++id;
    fingers_.push_back({finger, id});
    return id;
}

void EventRouter::releaseFinger(SDL_FingerID finger) {
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [finger](const Finger& f) { return f.sdl == finger; }),
                   fingers_.end());
}

void EventRouter::toBackground() {
    // Minimising can send both "minimized" and "hidden". A second pass would find mouseDown_
    // already cleared and lose staleMousePress_.
    if (director_.isInBackground()) return;
    // A button held while the window goes away is released where SDL cannot see it; SDL
    // then takes the next press for the same one and sends only its release.
    staleMousePress_ = mouseDown_;
    // Touches cut off by leaving never end; nothing queued may land once we are away.
    dropTouches();
    director_.input().clearQueue();
    director_.enterBackground();
}

void EventRouter::toForeground() {
    director_.enterForeground();
}

void EventRouter::awayAndBack() {
    // Without this test toBackground() would do nothing, but toForeground() would still wake a
    // game whose window is hidden.
    if (director_.isInBackground()) return;
    toBackground();
    toForeground();
}

void EventRouter::handleWindow(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            const Size points{static_cast<float>(w.data1), static_cast<float>(w.data2)};
            // The event carries points only. Without a drawableSize_ callback they serve as pixels
            // too, a scale of 1.
            setWindowSize(points, drawableSize_ ? drawableSize_() : points);
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            toBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            toForeground();
            break;
        default:
            break;
    }
}

EventRouter::Outcome EventRouter::handle(const SDL_Event& e) {
    const bool away = director_.isInBackground();
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return Outcome::Quit;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return Outcome::Quit;
            handleWindow(e.window);
            return Outcome::None;
        case SDL_APP_WILLENTERBACKGROUND:
            toBackground();
            return Outcome::None;
        case SDL_APP_DIDENTERFOREGROUND:
            toForeground();
            return Outcome::None;

        case SDL_MOUSEBUTTONDOWN:
            if (away || e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return Outcome::None;
            // A press that arrives shows SDL's button state is right, so a later release without a
            // touch must not count as a tap.
            staleMousePress_ = false;
            if (!mouseDown_) {
                mouseDown_ = true;
                director_.touchBeganAtPixel(
                    kMouseTouch,
                    mouseToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            return Outcome::None;
        case SDL_MOUSEMOTION:
            if (away || e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return Outcome::None;
            director_.touchMovedAtPixel(kMouseTouch, mouseToPixels(static_cast<float>(e.motion.x),
                                                                   static_cast<float>(e.motion.y)));
            return Outcome::None;
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return Outcome::None;
            // Read and cleared before the `away` test, so a release that arrives in the background
            // settles it too and cannot turn a later lone release into a tap.
            const bool swallowedPress = staleMousePress_;
            staleMousePress_ = false;  // seen by SDL, so its state is right again
            if (away) return Outcome::None;
            const Vec2 p =
                mouseToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (!mouseDown_) {
                if (!swallowedPress) return Outcome::None;
                // The first click after coming back: its press went unsent, so it is a tap.
                director_.touchBeganAtPixel(kMouseTouch, p);
            }
            mouseDown_ = false;
            director_.touchEndedAtPixel(kMouseTouch, p);
            return Outcome::None;
        }

        case SDL_FINGERDOWN:
            if (away || e.tfinger.touchId == SDL_MOUSE_TOUCHID) return Outcome::None;
            director_.touchBeganAtPixel(fingerId(e.tfinger.fingerId, true),
                                        fingerToPixels(e.tfinger.x, e.tfinger.y));
            return Outcome::None;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (away || e.tfinger.touchId == SDL_MOUSE_TOUCHID) return Outcome::None;
            const int id = fingerId(e.tfinger.fingerId, false);
            if (id < 0) return Outcome::None;  // began before we were back, or never
            const Vec2 p = fingerToPixels(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERMOTION) {
                director_.touchMovedAtPixel(id, p);
            } else {
                // The id was looked up first because this removes the entry; the next finger down
                // may reuse it.
                releaseFinger(e.tfinger.fingerId);
                director_.touchEndedAtPixel(id, p);
            }
            return Outcome::None;
        }

        case SDL_MOUSEWHEEL: {
            if (away || e.wheel.which == SDL_TOUCH_MOUSEID) return Outcome::None;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            // A flipped wheel reports the opposite sign, so -1 becomes 1 here. Purely sideways
            // scrolling has y 0 and sends nothing.
            const float notches = static_cast<float>(
                e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            if (notches != 0)
                director_.input().wheel(director_.pixelToDesign(mouseToPixels(
                                            static_cast<float>(x), static_cast<float>(y))),
                                        notches);
            return Outcome::None;
        }

        case SDL_KEYDOWN:
            // Tested before `away`, so it works in the background too. Repeats are swallowed, or
            // holding the key would switch back and forth.
            if (e.key.keysym.sym == SDLK_F11 ||
                (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0))
                return e.key.repeat ? Outcome::None : Outcome::ToggleFullscreen;
            if (away || e.key.repeat) return Outcome::None;
            if (KeyCode k = keyFromSdl(e.key.keysym.sym); k != KeyCode::Unknown)
                director_.input().keyPressed(k);
            return Outcome::None;
        case SDL_KEYUP:
            if (away) return Outcome::None;
            // The press of Alt+Return went to full screen and never reached the input, so its
            // release is held back as well.
            if (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0)
                return Outcome::None;
            if (KeyCode k = keyFromSdl(e.key.keysym.sym); k != KeyCode::Unknown)
                director_.input().keyReleased(k);
            return Outcome::None;
        default:
            return Outcome::None;
    }
}

}  // namespace eng::sdl
