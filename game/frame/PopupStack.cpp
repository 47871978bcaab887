/*
 * Keeps the open popups in a vector, oldest first, each entry holding a strong reference to its
 * node, a role and a closing callback. Open appends; the single closes search from the back and
 * leave the removal to Take. A node can also leave the layer without the stack being told, so the
 * queries count an entry only while its node has a parent, and Open, CloseNewest and CloseTapClose
 * prune such leftovers first.
 */
#include "game/frame/PopupStack.h"

#include <utility>

#include "engine/input/Touch.h"
#include "engine/node/Layer.h"
#include "engine/node/Node.h"

namespace {

bool IsListed(PopupRole role) {
    return role == PopupRole::Listed || role == PopupRole::TapClose;
}

}  // namespace

void PopupStack::Open(const eng::Ref<eng::Node>& popup, int z, PopupRole role,
                      std::function<void()> onClosed) {
    if (!popup) return;
    Prune();
    // The earlier entry's onClosed runs here, before the new one is stored.
    Close(popup.get());  // opened again: it moves to the top
    if (role != PopupRole::Prompt) {
        // Going backwards keeps the indices still to be visited valid when Take erases an entry.
        for (size_t i = entries_.size(); i-- > 0;) {
            if (entries_[i].role == PopupRole::Prompt) Take(i);
        }
    }
    // A popup already on the layer keeps its depth; `z` counts only when it is added.
    if (popup->parent() != layer_.get()) {
        popup->removeFromParent(false);
        layer_->addChild(popup, z);
    }
    // TapClose and Prompt popups get no listener here, and a popup that has one, its own or from
    // an earlier opening, keeps it.
    if ((role == PopupRole::Listed || role == PopupRole::Held) && !popup->touchListener()) {
        auto listener = eng::TouchListener::create();
        listener->swallow = true;
        eng::Node* node = popup.get();  // the listener lives and dies with it
        listener->onBegan = [this, node](eng::Touch& touch) {
            if (passThrough && passThrough()) return false;
            // Testing in the node's own space keeps the hit area right when the popup is moved or
            // scaled.
            const eng::Vec2 p = node->convertToNodeSpace(touch.location());
            const eng::Size s = node->contentSize();
            return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
        };
        popup->addTouchListener(listener);
    }
    entries_.push_back({popup, role, std::move(onClosed)});
}

bool PopupStack::Close(const eng::Node* popup) {
    if (!popup) return false;
    for (size_t i = entries_.size(); i-- > 0;) {
        if (entries_[i].node.get() != popup) continue;
        // Read before Take, which detaches the node. An entry whose node had already left is still
        // removed and its onClosed run, but the answer is false.
        const bool onLayer = popup->parent() != nullptr;
        Take(i);
        return onLayer;
    }
    return false;
}

bool PopupStack::CloseNewest() {
    Prune();
    for (size_t i = entries_.size(); i-- > 0;) {
        if (!IsListed(entries_[i].role)) continue;
        Take(i);
        return true;
    }
    return false;
}

bool PopupStack::CloseTapClose() {
    Prune();
    for (size_t i = entries_.size(); i-- > 0;) {
        if (entries_[i].role != PopupRole::TapClose) continue;
        Take(i);
        return true;
    }
    return false;
}

void PopupStack::CloseAll() {
    // The entries are moved out first, so a callback that opens a popup adds to a fresh stack and
    // does not disturb the loop. Callbacks run oldest first, once the layer is empty.
    std::vector<Entry> closing = std::move(entries_);
    entries_.clear();
    if (layer_) layer_->removeAllChildren();
    for (Entry& e : closing) {
        if (e.onClosed) e.onClosed();
    }
}

bool PopupStack::Modal() const {
    for (const Entry& e : entries_) {
        if (e.role != PopupRole::Prompt && e.node->parent()) return true;
    }
    return false;
}

bool PopupStack::IsOpen(const eng::Node* popup) const {
    for (const Entry& e : entries_) {
        if (e.node.get() == popup) return e.node->parent() != nullptr;
    }
    return false;
}

bool PopupStack::TapCloseOpen() const {
    for (const Entry& e : entries_) {
        if (e.role == PopupRole::TapClose && e.node->parent()) return true;
    }
    return false;
}

std::vector<eng::Ref<eng::Node>> PopupStack::Listed() const {
    std::vector<eng::Ref<eng::Node>> listed;
    for (const Entry& e : entries_) {
        if (IsListed(e.role) && e.node->parent()) listed.push_back(e.node);
    }
    return listed;
}

void PopupStack::Prune() {
    for (size_t i = entries_.size(); i-- > 0;) {
        // Dropped without running onClosed: that belongs to closes made through the stack.
        if (!entries_[i].node->parent()) entries_.erase(entries_.begin() + static_cast<long>(i));
    }
}

void PopupStack::Take(size_t i) {
    // The entry is out of the vector before its callback runs, so the callback may open or close
    // popups. The local copy keeps the node alive until then.
    Entry e = std::move(entries_[i]);
    entries_.erase(entries_.begin() + static_cast<long>(i));
    e.node->removeFromParent();
    if (e.onClosed) e.onClosed();
}
