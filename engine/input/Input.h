#pragma once
// Input entry points shared by both backends. Events are queued as they arrive and handed
// to the listeners at the start of the next frame (Director::tick), so callbacks always run
// inside a frame. Points come either in design units (world) or in window pixels (y down),
// converted with the director's viewport.
#include <functional>
#include <vector>

#include "engine/base/Types.h"
#include "engine/input/Touch.h"

namespace eng {

class Node;

class InputDispatcher {
  public:
    enum class Kind : uint8_t { Began, Moved, Ended, Cancelled, KeyDown, KeyUp, Wheel };
    struct Event {
        Kind kind;
        int id;      // touch id
        Vec2 point;  // world, design units
        KeyCode key;
        float notches = 0;  // Wheel: positive away from the player
    };

    void touchBegan(int id, Vec2 world) { push({Kind::Began, id, world, KeyCode::Unknown}); }
    void touchMoved(int id, Vec2 world) { push({Kind::Moved, id, world, KeyCode::Unknown}); }
    void touchEnded(int id, Vec2 world) { push({Kind::Ended, id, world, KeyCode::Unknown}); }
    void touchCancelled(int id) { push({Kind::Cancelled, id, {}, KeyCode::Unknown}); }
    void keyPressed(KeyCode k) { push({Kind::KeyDown, 0, {}, k}); }
    void keyReleased(KeyCode k) { push({Kind::KeyUp, 0, {}, k}); }
    // The mouse wheel over `world`: the front-most scroll view under it scrolls.
    void wheel(Vec2 world, float notches) {
        push({Kind::Wheel, 0, world, KeyCode::Unknown, notches});
    }

    // Hears every event as it is queued (a session being recorded); null for none.
    void setObserver(std::function<void(const Event&)> observer) {
        observer_ = std::move(observer);
    }
    size_t queued() const { return queue_.size(); }
    void clearQueue() { queue_.clear(); }
    // Dispatches what is queued to the tree under `root` (null: events are dropped, and
    // touches in progress are cancelled).
    void dispatch(Node* root);
    // Cancels every touch in progress (the scene changed): claimers get onCancelled.
    void cancelAll();
    // Touches currently down.
    int activeTouches() const { return static_cast<int>(active_.size()); }

  private:
    struct Claim {
        WeakRef<Node> node;
        WeakRef<TouchListener> listener;
    };
    struct Active {
        Touch touch;
        std::vector<Claim> claims;  // front to back
    };
    void push(const Event& e) {
        if (observer_) observer_(e);
        queue_.push_back(e);
    }
    void began(Node* root, const Event& e);
    void movedOrEnded(const Event& e);
    void key(Node* root, const Event& e);
    void wheel(Node* root, const Event& e);
    void collect(Node& node, bool forKeys);
    Active* find(int id);

    std::function<void(const Event&)> observer_;
    std::vector<Event> queue_;
    std::vector<Event> handling_;
    std::vector<Active> active_;
    std::vector<Ref<Node>> order_;  // drawing order, reused
    std::vector<Claim> claimScratch_;
};

// KeyCode of an SDL key (SDL_Keycode): Escape, Backspace and AC_Back are Back.
KeyCode keyFromSdl(int sdlKeycode);

}  // namespace eng
