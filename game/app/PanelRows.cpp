/*
 * Builds the pieces of a panel row and keeps level-up buttons up to date. The Add functions each
 * create a node, place it, add it to the caller's list and return it, so the caller can go on
 * changing it. Level-up buttons take their pictures from LocalizedButton and are then refreshed
 * through ShowLevelUpButton, which swaps pictures by way of KeepNormalPicture.
 */
#include "game/app/PanelRows.h"

#include "engine/action/Actions.h"
#include "engine/node/Label.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Menu.h"

namespace {

constexpr const char* kFont = "font/qrnfont.fnt";
constexpr float kFingerSeconds = 0.2f;

}  // namespace

// The language is applied once to the bare base name and the endings are added after it, so all
// three pictures come from the same localized path.
ButtonPictures LocalizedButton(Language lang, const std::string& base) {
    const std::string path = LocalizedPath(lang, base);
    return {path + ".png", path + "_pushed.png", path + "_nem.png"};
}

eng::Ref<eng::Sprite> AddRowPicture(eng::Context& ctx, eng::Node& list, const std::string& path,
                                    eng::Vec2 pos, int z, float scale) {
    auto sprite = eng::Sprite::create(ctx, path);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(pos);
    sprite->setScale(scale);
    list.addChild(sprite, z);
    return sprite;
}

eng::Ref<eng::Sprite> AddTapHint(eng::Context& ctx, eng::Node& list, eng::Vec2 pos) {
    auto finger = AddRowPicture(ctx, list, "ui/tutorial/tstap1.png", pos, 3, 2);
    // AddRowPicture anchors at the lower-left corner; moving the anchor to the bottom centre makes
    // `pos` the point under the finger's middle.
    finger->setAnchorPoint({0.5f, 0});
    // The finger taps: its two pictures in turn, 0.2 s each, for as long as it shows. Its
    // own timer and action: they go with it.
    eng::Sprite* self = finger.get();
    // The first picture is already showing, so the animation waits one step: "tstap1.png" until
    // 0.2 s, "tstap2.png" until 0.4 s, then "tstap1.png" again.
    finger->scheduleOnce(
        "Tap",
        [self](float) {
            self->runAction(eng::RepeatForever::create(eng::Animate::create(
                {"ui/tutorial/tstap2.png", "ui/tutorial/tstap1.png"}, kFingerSeconds)));
        },
        kFingerSeconds);
    return finger;
}

eng::Ref<eng::Label> AddRowLabel(eng::Context& ctx, eng::Node& list, const std::string& text,
                                 eng::Vec2 pos, int z, float scale, eng::Color3 color,
                                 eng::Vec2 anchor) {
    auto label = eng::Label::createWithBMFont(ctx, kFont, text);
    label->setScale(scale);
    label->setColor(color);
    label->setAnchorPoint(anchor);
    label->setPosition(pos);
    list.addChild(label, z);
    return label;
}

eng::Ref<eng::MenuItemImage> AddRowButton(eng::Context& ctx, eng::Node& list,
                                          const ButtonPictures& pictures, eng::Vec2 pos, int z,
                                          eng::MenuItemImage::Callback action,
                                          eng::Ref<eng::Menu>* menu) {
    auto button = eng::MenuItemImage::create(ctx, pictures.normal, pictures.pressed,
                                             pictures.disabled, std::move(action));
    button->setAnchorPoint({0, 0});
    button->setPosition(pos);
    auto holder = eng::Menu::create({button});
    // With the menu at the list's origin, the button's position inside the menu is also its
    // position on the list.
    holder->setPosition({0, 0});
    list.addChild(holder, z);
    if (menu) *menu = holder;
    return button;
}

void KeepNormalPicture(eng::MenuItemImage& button, const std::string& path) {
    if (button.normalImage() != path) button.setNormalImage(path);
}

void ShowLevelUpButton(eng::MenuItemImage& button, const ButtonPictures& pictures, bool affordable,
                       bool visible) {
    if (affordable && visible) {
        // A selected button is left alone here; its normal picture is put right by a later call,
        // once it is no longer selected.
        if (!button.isSelected()) KeepNormalPicture(button, pictures.normal);
    } else {
        KeepNormalPicture(button, visible ? pictures.disabled : pictures.normal);
    }
    button.setEnabled(affordable && visible);
}
