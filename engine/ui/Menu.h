#pragma once
// Groups image buttons and handles their touches. A menu sits at (0,0) with anchor (0,0), so
// items are placed in the menu's (usually the parent's) coordinates.
//
// A touch that begins on an enabled, visible item of an enabled menu is taken and swallowed;
// any other touch is left for the listeners behind. The item shows its pressed picture while
// the finger is over it and runs its action when the touch ends over it. A touch that begins
// on an item inside a ScrollView and then drags along the view's direction becomes a drag of
// the view: the item lets go and does not fire. What a scroll view clips away cannot be
// touched.
#include <vector>

#include "engine/node/Node.h"

namespace eng {

class MenuItemImage;
class ScrollView;
struct Touch;

class Menu : public Node {
  public:
    static Ref<Menu> create(std::vector<Ref<MenuItemImage>> items = {});
    Menu();

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item the current touch began on, while it is held (null otherwise).
    MenuItemImage* pressedItem() const;

    void onExit() override;
    std::string describe() const override;

  private:
    bool touchBegan(Touch& touch);
    void touchMoved(Touch& touch);
    void touchEnded(Touch& touch);
    void touchCancelled(Touch& touch);
    MenuItemImage* itemAt(Vec2 world) const;
    bool isOver(const MenuItemImage& item, Vec2 world) const;
    void release();

    bool enabled_ = true;
    int touchId_ = -1;
    WeakRef<Node> pressed_;
    WeakRef<Node> scrollTakingOver_;
};

// True when `world` lies inside every clipping rectangle above `node` (what is clipped away is
// not drawn and cannot be touched).
bool insideAncestorClips(const Node& node, Vec2 world);

}  // namespace eng
