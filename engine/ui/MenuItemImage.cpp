/*
 * Shows a button as one child sprite whose picture is swapped according to two flags, enabled and
 * selected. Changes to a path or a flag are stored first and then go through refresh(), which
 * alone picks the picture. activate() runs the action without touching either flag, so the pressed
 * look depends on separate selected() and unselected() calls.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/node/Assets.h"
#include "engine/node/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace eng {

Ref<MenuItemImage> MenuItemImage::create(Assets& assets, const std::string& normal,
                                         const std::string& pressed, Callback action) {
    // With an empty disabled path, the item keeps its normal picture while disabled.
    return create(assets, normal, pressed, "", std::move(action));
}

Ref<MenuItemImage> MenuItemImage::create(Assets& assets, const std::string& normal,
                                         const std::string& pressed, const std::string& disabled,
                                         Callback action) {
    // Shared ownership is required here: activate() calls shared_from_this().
    auto item = std::make_shared<MenuItemImage>(assets);
    item->setNormalImage(normal);
    item->setSelectedImage(pressed);
    item->setDisabledImage(disabled);
    item->setCallback(std::move(action));
    return item;
}

MenuItemImage::MenuItemImage(Assets& assets) : assets_(assets), picture_(Sprite::create(assets)) {
    setAnchorPoint({0.5f, 0.5f});
    picture_->setAnchorPoint({0, 0});
    addChild(picture_);
}

void MenuItemImage::setNormalImage(const std::string& path) {
    normal_ = path;
    Ref<Texture> texture = path.empty() ? nullptr : assets_.textures().get(path);
    // The size follows the normal picture only, so swapping to a pressed or disabled picture of
    // another size leaves it unchanged. An empty path or a null texture gives a default Size.
    setContentSize(texture ? texture->size() : Size{});
    refresh();
}

void MenuItemImage::setSelectedImage(const std::string& path) {
    pressed_ = path;
    refresh();
}

void MenuItemImage::setDisabledImage(const std::string& path) {
    disabled_ = path;
    refresh();
}

const std::string& MenuItemImage::normalImage() const {
    return normal_;
}
const std::string& MenuItemImage::selectedImage() const {
    return pressed_;
}
const std::string& MenuItemImage::disabledImage() const {
    return disabled_;
}
const std::string& MenuItemImage::shownImage() const {
    return picture_->texturePath();
}

void MenuItemImage::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    refresh();
}

void MenuItemImage::selected() {
    selected_ = true;
    refresh();
}

void MenuItemImage::unselected() {
    selected_ = false;
    refresh();
}

void MenuItemImage::activate() {
    if (!enabled_ || !callback_) return;
    // The action may remove this item (a list rebuilt, a popup closed): keep it alive until
    // the call returns, and call a copy in case the action replaces its own callback.
    Ref<Node> keep = shared_from_this();
    Callback action = callback_;
    action(this);
}

void MenuItemImage::refresh() {
    // Disabled wins over selected: an item that is both, with no disabled picture, falls through
    // to the normal one, not the pressed one.
    if (!enabled_ && !disabled_.empty())
        picture_->setTexture(disabled_);
    else if (enabled_ && selected_ && !pressed_.empty())
        picture_->setTexture(pressed_);
    else
        picture_->setTexture(normal_);
}

std::string MenuItemImage::describe() const {
    // Drops the first four characters of the base text, so that text must never be shorter, or
    // substr throws.
    std::string out = "MenuItemImage" + Node::describe().substr(4) + " \"" + shownImage() + "\"";
    if (!enabled_) out += " disabled";
    if (selected_) out += " pressed";
    return out;
}

}  // namespace eng
