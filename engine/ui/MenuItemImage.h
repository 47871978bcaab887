#pragma once
// An image button: a normal, a pressed and a disabled picture, an enabled flag and an action.
// It lives in a Menu, which handles its touches: the pressed picture shows while the finger is
// on it (isSelected(), "is being pressed", can be asked every frame), and the action runs when
// the touch ends over it while it is enabled.
//
// Its content size is the normal picture's size; the picture on show is one child sprite at its
// lower-left corner.
// The anchor point is (0.5, 0.5) as for a sprite. A missing picture is one that is not there:
// with no pressed picture the normal one stays up while pressed, with no disabled picture the
// normal one shows while disabled.
#include <functional>
#include <string>

#include "engine/node/Node.h"

namespace eng {

class Assets;
class Sprite;

class MenuItemImage : public Node {
  public:
    using Callback = std::function<void(Node* sender)>;

    static Ref<MenuItemImage> create(Assets& assets, const std::string& normal,
                                     const std::string& pressed, Callback action = nullptr);
    static Ref<MenuItemImage> create(Assets& assets, const std::string& normal,
                                     const std::string& pressed, const std::string& disabled,
                                     Callback action = nullptr);
    explicit MenuItemImage(Assets& assets);

    // Changing a picture at run time; the normal picture also sets the content size.
    void setNormalImage(const std::string& path);
    void setSelectedImage(const std::string& path);
    void setDisabledImage(const std::string& path);
    const std::string& normalImage() const;
    const std::string& selectedImage() const;
    const std::string& disabledImage() const;
    // The picture on show now.
    const std::string& shownImage() const;

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The finger is on it now.
    bool isSelected() const { return selected_; }

    void setCallback(Callback action) { callback_ = std::move(action); }

    // Used by Menu: the finger came onto or left the item; the touch ended over it.
    void selected();
    void unselected();
    // Runs the action if the item is enabled. The action may remove the item or its menu.
    void activate();

    std::string describe() const override;

  private:
    void refresh();

    Assets& assets_;
    Ref<Sprite> picture_;  // shows whichever picture applies now
    std::string normal_, pressed_, disabled_;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace eng
