/*
 * Builds the rows of the panel lists and keeps their buttons current. OpenRowList clears and sizes
 * the list layer, RowOrigin gives each row's corner, and AddPanelRow fills a row with the small
 * Add helpers and returns weak references to its pieces. Later calls work through those
 * references: RefreshRowButton sets a button's state for the frame, and ShowBoughtRow changes a
 * row in place after its first purchase. RowTutorial tracks the tab mark and finger of a tutorial
 * step separately, since either may vanish before the step ends.
 */
#include "game/frame/PanelRows.h"

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/node/Label.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/Tabs.h"

namespace {

constexpr const char* kFont = "font/qrnfont.fnt";
constexpr float kFingerSeconds = 0.2f;
constexpr eng::Color3 kLevelColor{255, 149, 127};
constexpr eng::Color3 kRateColor{255, 234, 127};
constexpr eng::Color3 kSecondColor{127, 234, 255};

}  // namespace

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
    // The position stays when the anchor changes on the next line, so the finger's bottom centre,
    // not its corner, ends up at `pos`.
    finger->setAnchorPoint({0.5f, 0});
    // The finger taps: its two pictures in turn, 0.2 s each, for as long as it shows. Its
    // own timer and action: they go with it.
    eng::Sprite* self = finger.get();
    // The first picture already stands for the first 0.2 s, so the animation starts after that
    // delay and with the second picture. The timer captures a plain pointer because a counted
    // reference held by the sprite's own timer would keep the sprite alive.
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
    // With the menu at the list's origin, the button's position can be given in list coordinates.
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
        // A pressed button is left alone here, but the other branch swaps the picture even under a
        // finger, as the button is being disabled anyway.
        if (!button.isSelected()) KeepNormalPicture(button, pictures.normal);
    } else {
        KeepNormalPicture(button, visible ? pictures.disabled : pictures.normal);
    }
    button.setEnabled(affordable && visible);
}

eng::Node& OpenRowList(SceneFrame& f, PanelId id, int rows) {
    // This expires the PanelRow references of the list shown before, so the caller has to build
    // its rows anew.
    f.panelListLayer->removeAllChildren();
    // Read before the content changes size: the view may move its content to fit, and the
    // scroll handler remembers every move.
    float offset = rows < 4 ? f.NewestRowOffset(rows) - kListFoot : f.tabs.Offset(id);
    // A row added at the list's end lifts every row by one row's height: the offset follows
    // so the rows in view stay where they were.
    const int before = f.tabs.ListRows(id);
    // Going from 4 rows to 5 turns a remembered offset of -200 into -350. A count of 0 before
    // means there is no earlier list to compare with, so the offset is used as it is.
    if (rows >= 4 && before > 0 && rows > before)
        offset -= kPanelRowHeight * static_cast<float>(rows - before);
    // Recorded so that the next opening measures growth from here; otherwise the same added row
    // would shift the list again each time.
    f.tabs.SetListRows(id, rows);
    f.panelScrollView->setContentSize({f.visibleWidth, kPanelRowHeight * rows + 10 + kListFoot});
    f.panelScrollView->setContentOffset({0, offset}, false);
    f.panelScrollView->setTouchEnabled(true);
    return *f.panelListLayer;
}

// With 4 rows, the first starts at 150 * 3 + 10 + 70 = 530 and the last at 80. The first one's
// top, 680, is exactly the content height OpenRowList sets for 4 rows.
eng::Vec2 RowOrigin(int index, int rows) {
    return {6, kPanelRowHeight * (rows - 1 - index) + 10 + kListFoot};
}

// `look` is taken by value because its action is moved into the button. Its `button` pointer must
// not be null, but is needed only during this call.
PanelRow AddPanelRow(eng::Context& ctx, eng::Node& list, eng::Vec2 o, RowLook look) {
    PanelRow row;
    row.table = AddRowPicture(ctx, list, "ui/ui_smalltable.png", o, 0, 2);
    AddRowPicture(ctx, list, look.name, o + eng::Vec2{140, 66}, 1);
    row.level = AddRowLabel(ctx, list, look.level, o + eng::Vec2{7, 112}, 2, 1.5f, kLevelColor);
    AddRowLabel(ctx, list, look.rateCaption, o + eng::Vec2{144, 22}, 1, 2);
    row.rate = AddRowLabel(ctx, list, look.rate, o + eng::Vec2{look.rateX, 22}, 1, 2, kRateColor);
    // Locked or not, the portrait is drawn at the same scale: buying only swaps it.
    const eng::Vec2 portraitAt = o + eng::Vec2{10, 10};
    row.portrait = AddRowPicture(ctx, list, look.portrait, portraitAt, 1, 2);
    // Without a cover picture, row.cover stays empty, so users of the row must test it.
    if (!look.cover.empty()) row.cover = AddRowPicture(ctx, list, look.cover, portraitAt, 2, 2);
    eng::Ref<eng::Menu> menu;
    auto button = AddRowButton(ctx, list, *look.button, o + eng::Vec2{484, 10}, 1,
                               std::move(look.action), &menu);
    button->setEnabled(look.enabled);
    row.button = button;
    row.menu = menu;
    // Anchored at the bottom centre, the price stays centred on the button's middle however many
    // digits it has.
    row.price = AddRowLabel(ctx, list, look.price, o + eng::Vec2{604, 28}, 2, 1.5f,
                            eng::Color3::White, {0.5f, 0});
    row.second = AddRowLabel(ctx, list, look.second, o + eng::Vec2{604, 62}, 2, 1.5f, kSecondColor,
                             {0.5f, 0});
    return row;
}

void RowTutorial::Begin(SceneFrame& frame, MarkTab tab) {
    waiting = true;
    // A mark that is still alive is kept, so calling Begin again does not stack a second one on
    // the tab.
    if (!mark.lock()) mark = frame.AddTabMark(tab);
}

bool RowTutorial::End() {
    // Only the first call after Begin returns true, so a caller can reward or advance the step
    // once.
    if (!waiting) return false;
    waiting = false;
    // The mark and the finger may already have gone with their parents, hence the separate checks.
    if (auto m = mark.lock()) m->removeFromParent();
    if (auto f = finger.lock()) f->removeFromParent();
    mark.reset();
    finger.reset();
    return true;
}

eng::Ref<eng::Sprite> AddFirstRowFinger(eng::Context& ctx, eng::Node& list, const PanelRow& first) {
    // Takes x from the price label, which is centred on the button, and y from the row's table: a
    // row at (6, 80) puts the finger at (610, 80). Neither reference is tested, so call this while
    // the freshly built row is still on the list.
    const eng::Vec2 at{first.price.lock()->position().x, first.table.lock()->position().y};
    return AddTapHint(ctx, list, at);
}

void ShowBoughtRow(const PanelRow& row, const std::string& image, const ButtonPictures& levelUp) {
    if (auto portrait = row.portrait.lock()) portrait->setTexture(image);
    if (auto button = row.button.lock()) {
        button->setSelectedImage(levelUp.pressed);
        button->setDisabledImage(levelUp.disabled);
    }
}

void RefreshRowButton(eng::MenuItemImage& button, bool owned, bool affordable, bool visible,
                      const ButtonPictures& levelUp) {
    // A row not yet owned keeps its pictures and is only switched on or off; the disabled picture
    // given at creation shows that it cannot be paid.
    if (!owned) {
        button.setEnabled(visible && affordable);
        return;
    }
    ShowLevelUpButton(button, levelUp, affordable, visible);
}

bool InListView(const SceneFrame& frame, const eng::Node& node) {
    return frame.panelScrollView->isNodeVisible(&node);
}
