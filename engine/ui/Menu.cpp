/*
 * Turns one touch at a time into a button press. touchBegan picks the frontmost enabled item under
 * the finger and records the touch id, and the later handlers ignore touches with another id.
 * While the finger is held, touchMoved either switches the item's pressed look or, once the
 * movement counts as a scroll, drops the item and forwards the touch to the enclosing ScrollView.
 * Ending, cancelling and leaving the scene all pass through release(), which makes the menu ready
 * for the next touch.
 */
#include "engine/ui/Menu.h"

#include "engine/input/Touch.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"

namespace eng {

// Starts at the parent, so a clip rectangle of `node` itself is not tested. The point is converted
// afresh into the space of each clipping ancestor, because clipRect gives its rectangle in that
// ancestor's own coordinates.
bool insideAncestorClips(const Node& node, Vec2 world) {
    for (const Node* n = node.parent(); n; n = n->parent()) {
        Rect clip;
        if (n->clipRect(clip) && !clip.containsPoint(n->convertToNodeSpace(world))) return false;
    }
    return true;
}

namespace {

// The scroll view a node scrolls in, if any.
ScrollView* enclosingScrollView(Node* node) {
    for (Node* n = node->parent(); n; n = n->parent())
        if (auto* view = dynamic_cast<ScrollView*>(n)) return view;
    return nullptr;
}

}  // namespace

Ref<Menu> Menu::create(std::vector<Ref<MenuItemImage>> items) {
    auto menu = std::make_shared<Menu>();
    for (auto& item : items)
        if (item) menu->addChild(std::move(item));
    auto listener = TouchListener::create();
    listener->swallow = true;
    // The callbacks capture a plain pointer: a Ref held by the menu's own listener would keep the
    // menu alive.
    Menu* self = menu.get();
    listener->onBegan = [self](Touch& t) { return self->touchBegan(t); };
    listener->onMoved = [self](Touch& t) { self->touchMoved(t); };
    listener->onEnded = [self](Touch& t) { self->touchEnded(t); };
    listener->onCancelled = [self](Touch& t) { self->touchCancelled(t); };
    menu->addTouchListener(std::move(listener));
    return menu;
}

Menu::Menu() {
    setAnchorPoint({0, 0});
}

MenuItemImage* Menu::pressedItem() const {
    auto node = pressed_.lock();
    return node ? static_cast<MenuItemImage*>(node.get()) : nullptr;
}

bool Menu::isOver(const MenuItemImage& item, Vec2 world) const {
    // The parent test matters after the press: an item moved out of this menu while held no longer
    // counts as under the finger, so it does not fire.
    if (item.parent() != this || !item.isVisible()) return false;
    const Size size = item.contentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(item.convertToNodeSpace(world)) &&
           insideAncestorClips(*this, world);
}

MenuItemImage* Menu::itemAt(Vec2 world) const {
    // Front to back: later children are drawn over earlier ones.
    const auto& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(it->get());
        if (item && item->isEnabled() && isOver(*item, world)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch& touch) {
    // A second finger is refused while one is held, since touchId_ and pressed_ describe a single
    // touch.
    if (!enabled_ || touchId_ >= 0) return false;
    MenuItemImage* item = itemAt(touch.location());
    if (!item) return false;
    touchId_ = touch.id;
    pressed_ = item->shared_from_this();
    scrollTakingOver_.reset();
    item->selected();
    return true;
}

void Menu::touchMoved(Touch& touch) {
    if (touch.id != touchId_) return;
    if (auto view = scrollTakingOver_.lock()) {
        static_cast<ScrollView*>(view.get())->dragMoved(touch);
        return;
    }
    MenuItemImage* item = pressedItem();
    if (!item) return;
    ScrollView* view = enclosingScrollView(this);
    // Tested before the hover state, so a drag that is still over the item scrolls instead of
    // leaving it pressed. If the view declines the drag, the touch stays held with no item and
    // ends without an action.
    if (view && view->wouldDrag(touch)) {
        item->unselected();
        pressed_.reset();
        if (view->adoptDrag(touch)) scrollTakingOver_ = view->shared_from_this();
        return;
    }
    const bool over = isOver(*item, touch.location());
    if (over != item->isSelected()) over ? item->selected() : item->unselected();
}

void Menu::touchEnded(Touch& touch) {
    if (touch.id != touchId_) return;
    Ref<Node> keep = shared_from_this();  // an item's action may remove the menu
    if (auto view = scrollTakingOver_.lock())
        static_cast<ScrollView*>(view.get())->dragEnded(touch);
    // The item is locked before release() clears pressed_. The menu's touch state is thus already
    // reset when the action runs, and an onExit caused by the action finds nothing pressed.
    Ref<Node> pressed = pressed_.lock();
    release();
    if (!pressed) return;
    auto* item = static_cast<MenuItemImage*>(pressed.get());
    const bool over = isOver(*item, touch.location());
    item->unselected();
    if (over && enabled_) item->activate();
}

void Menu::touchCancelled(Touch& touch) {
    if (touch.id != touchId_) return;
    // An adopted drag is ended in the normal way, so the view can still glide or spring back after
    // a cancelled touch.
    if (auto view = scrollTakingOver_.lock())
        static_cast<ScrollView*>(view.get())->dragEnded(touch);
    if (MenuItemImage* item = pressedItem()) item->unselected();
    release();
}

void Menu::release() {
    touchId_ = -1;
    pressed_.reset();
    scrollTakingOver_.reset();
}

void Menu::onExit() {
    // The item's pressed look must be undone here, because release() only forgets the item and,
    // with touchId_ reset, later events of this touch are ignored.
    if (MenuItemImage* item = pressedItem()) item->unselected();
    release();
    Node::onExit();
}

std::string Menu::describe() const {
    return "Menu" + Node::describe().substr(4) + (enabled_ ? "" : " disabled");
}

}  // namespace eng
