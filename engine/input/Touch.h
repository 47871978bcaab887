#pragma once
// Touches and keys. Mouse buttons and touchscreen fingers both arrive as touches.
//
// Touch dispatch: listeners are visited front to back in drawing order. A listener whose
// onBegan returns true claims the touch and gets its moves and its end; a swallowing claimer
// hides the touch from every listener behind it. Only listeners of running nodes that are
// visible (with every ancestor) are offered a new touch; a claimer keeps getting the touch
// while its node stays running. All callbacks run on the main thread, during the frame.
#include <functional>

#include "engine/base/Types.h"

namespace eng {

struct Touch {
    int id = 0;
    Vec2 current;  // world, design units
    Vec2 start;
    Vec2 previous;
    Vec2 location() const { return current; }
    Vec2 startLocation() const { return start; }
    Vec2 previousLocation() const { return previous; }
    Vec2 delta() const { return current - previous; }
};

struct TouchListener {
    // Return true to claim the touch. An unset onBegan claims nothing.
    std::function<bool(Touch&)> onBegan;
    std::function<void(Touch&)> onMoved;
    std::function<void(Touch&)> onEnded;
    // The touch was taken away (the window lost it, the scene changed under it).
    std::function<void(Touch&)> onCancelled;
    bool swallow = false;
    bool enabled = true;

    static Ref<TouchListener> create() { return std::make_shared<TouchListener>(); }
};

enum class KeyCode {
    Unknown,
    Back,  // Escape, Backspace, the Android back key
    Menu,
    Enter,
    Space,
    Mute,  // M, or a keyboard's mute key: all sound off or back on
    Up,
    Down,
    Left,
    Right,
};

const char* keyName(KeyCode k);

struct KeyListener {
    std::function<void(KeyCode)> onPressed;
    std::function<void(KeyCode)> onReleased;
    bool enabled = true;

    static Ref<KeyListener> create() { return std::make_shared<KeyListener>(); }
};

}  // namespace eng
