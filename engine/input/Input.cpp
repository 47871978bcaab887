/*
 * Turns queued touches, keys and wheel steps into calls on the nodes of a scene. collect() lists
 * candidates in drawing order, and the handlers walk that list backwards so the front-most node is
 * asked first. A touch that some listener accepts is kept in active_ with its claims, and its
 * later events go to those claims without searching the tree again. Claims are weak, so a node may
 * go away in mid-touch, while order_ holds strong references during the callbacks.
 */
#include "engine/input/Input.h"

#include <SDL_keycode.h>

#include "engine/node/Node.h"

namespace eng {

const char* keyName(KeyCode k) {
    switch (k) {
        case KeyCode::Unknown:
            return "unknown";
        case KeyCode::Back:
            return "back";
        case KeyCode::Menu:
            return "menu";
        case KeyCode::Enter:
            return "enter";
        case KeyCode::Space:
            return "space";
        case KeyCode::Mute:
            return "mute";
        case KeyCode::Up:
            return "up";
        case KeyCode::Down:
            return "down";
        case KeyCode::Left:
            return "left";
        case KeyCode::Right:
            return "right";
    }
    return "unknown";
}

// Takes SDL keycodes, which follow the keyboard layout, not scancodes. Several keys may share one
// code: Escape, Backspace and the system back key all give Back.
KeyCode keyFromSdl(int sdlKeycode) {
    switch (sdlKeycode) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return KeyCode::Menu;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_m:
        case SDLK_MUTE:
        case SDLK_AUDIOMUTE:
            return KeyCode::Mute;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        default:
            return KeyCode::Unknown;
    }
}

void InputDispatcher::dispatch(Node* root) {
    // Without a root the work goes on even for an empty queue, because touches in progress still
    // have to be cancelled below.
    if (queue_.empty() && root) return;
    // Events queued by a callback land in queue_ and wait for the next dispatch, leaving the list
    // being walked unchanged.
    handling_.swap(queue_);
    for (const Event& e : handling_) {
        if (!root) continue;
        switch (e.kind) {
            case Kind::Began:
                began(root, e);
                break;
            case Kind::Moved:
            case Kind::Ended:
            case Kind::Cancelled:
                movedOrEnded(e);
                break;
            case Kind::KeyDown:
            case Kind::KeyUp:
                key(root, e);
                break;
            case Kind::Wheel:
                wheel(root, e);
                break;
        }
    }
    handling_.clear();
    if (!root) cancelAll();
}

InputDispatcher::Active* InputDispatcher::find(int id) {
    for (auto& a : active_)
        if (a.touch.id == id) return &a;
    return nullptr;
}

// Appends wanted nodes in drawing order: children with negative z, the node itself, then the other
// children, so z values -1, 0, 2 give -1, self, 0, 2. The children must already be sorted by z, as
// the first loop stops at the first non-negative one. A hidden node shuts its whole subtree out of
// touches but not out of keys.
void InputDispatcher::collect(Node& node, bool forKeys) {
    if (!node.isRunning()) return;
    if (!forKeys && !node.isVisible()) return;
    const auto& kids = node.children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) collect(*kids[i], forKeys);
    const bool wanted = forKeys ? node.keyListener() != nullptr : node.touchListener() != nullptr;
    if (wanted)
        if (auto self = node.weak_from_this().lock()) order_.push_back(std::move(self));
    for (; i < kids.size(); ++i) collect(*kids[i], forKeys);
}

void InputDispatcher::began(Node* root, const Event& e) {
    if (find(e.id)) {
        // A second "down" for a finger we think is down: the end was lost; cancel it.
        Event cancel{Kind::Cancelled, e.id, {}, KeyCode::Unknown};
        movedOrEnded(cancel);
    }
    Active a;
    a.touch.id = e.id;
    a.touch.current = a.touch.start = a.touch.previous = e.point;
    order_.clear();
    collect(*root, false);
    // Front to back: the reverse of drawing order.
    for (size_t i = order_.size(); i-- > 0;) {
        Node* node = order_[i].get();
        Ref<TouchListener> l = node->touchListener();
        if (!l || !l->enabled || !l->onBegan) continue;
        // An earlier listener may have hidden or removed this one's node.
        if (!node->isRunning() || !node->isVisibleInTree()) continue;
        // Refusing the touch passes it on to the nodes behind; swallow counts only for a listener
        // that accepted.
        if (!l->onBegan(a.touch)) continue;
        a.claims.push_back({order_[i], l});
        if (l->swallow) break;
    }
    order_.clear();
    // An unclaimed touch is not remembered, so find() fails for its later moves and end and they
    // are dropped.
    if (!a.claims.empty()) active_.push_back(std::move(a));
}

void InputDispatcher::movedOrEnded(const Event& e) {
    Active* a = find(e.id);
    if (!a) return;
    a->touch.previous = a->touch.current;
    // A cancel carries no position, so the touch stays at its last known point.
    if (e.kind != Kind::Cancelled) a->touch.current = e.point;
    Touch touch = a->touch;
    claimScratch_ = a->claims;
    for (const Claim& c : claimScratch_) {
        auto node = c.node.lock();
        auto l = c.listener.lock();
        // Visibility is not tested here: a node hidden in mid-touch still gets the moves and the
        // end.
        if (!node || !l || !node->isRunning() || !l->enabled) continue;
        if (e.kind == Kind::Moved && l->onMoved) l->onMoved(touch);
        if (e.kind == Kind::Ended && l->onEnded) l->onEnded(touch);
        if (e.kind == Kind::Cancelled && l->onCancelled) l->onCancelled(touch);
    }
    claimScratch_.clear();
    if (e.kind == Kind::Moved) {
        // Looked up again because callbacks may have changed active_, leaving the earlier pointer
        // stale.
        if (Active* again = find(e.id)) again->touch = touch;
        return;
    }
    for (size_t i = 0; i < active_.size(); ++i) {
        if (active_[i].touch.id == e.id) {
            active_.erase(active_.begin() + static_cast<long>(i));
            break;
        }
    }
}

// Keys have no swallow step: the walk goes on to the listeners behind, and hidden nodes take part
// as well.
void InputDispatcher::key(Node* root, const Event& e) {
    order_.clear();
    collect(*root, true);
    for (size_t i = order_.size(); i-- > 0;) {
        Node* node = order_[i].get();
        Ref<KeyListener> l = node->keyListener();
        if (!l || !l->enabled || !node->isRunning()) continue;
        if (e.kind == Kind::KeyDown && l->onPressed) l->onPressed(e.key);
        if (e.kind == Kind::KeyUp && l->onReleased) l->onReleased(e.key);
    }
    order_.clear();
}

void InputDispatcher::wheel(Node* root, const Event& e) {
    order_.clear();
    collect(*root, false);
    for (size_t i = order_.size(); i-- > 0;) {
        // The first node whose onWheel() returns true ends the walk. Only nodes with a touch
        // listener were collected as candidates.
        if (order_[i]->onWheel(e.point, e.notches)) break;
    }
    order_.clear();
}

void InputDispatcher::cancelAll() {
    // Each pass removes the front touch by its id, so the loop ends. Reading the front afresh
    // allows for callbacks that change the list.
    while (!active_.empty()) {
        Event cancel{Kind::Cancelled, active_.front().touch.id, {}, KeyCode::Unknown};
        movedOrEnded(cancel);
    }
}

}  // namespace eng
