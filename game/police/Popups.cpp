/*
 * Builds two popups as node trees and hands each back without a parent, so the caller decides
 * where it hangs and when it goes. Both start from a table made by Table, take their pictures and
 * one menu as children, and get their buttons from PoliceButton, which wraps the callback. Since
 * the table is scaled by 2, the children are placed and sized in the table's own units: a piece at
 * scale 0.5 shows at its picture's own size.
 */
#include "game/police/Popups.h"

#include "engine/action/Actions.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/police/Pieces.h"
#include "game/police/Roulette.h"

namespace {

eng::Ref<eng::Sprite> Table(eng::Context& ctx, const char* path, eng::Vec2 centre) {
    auto table = eng::Sprite::create(ctx, path);
    table->setScale(2);
    table->setPosition(centre);
    return table;
}

}  // namespace

eng::Ref<eng::MenuItemImage> PoliceButton(eng::Context& ctx, Language lang,
                                          const std::string& picture, eng::Vec2 at, float scale,
                                          PopupAction action) {
    // The pressed picture's name comes from the normal one: "etc/button_ok.png" gives
    // "etc/button_ok_pushed.png". The position counts back four characters, so the name must end
    // in a four-character extension; a name shorter than that would wrap the unsigned position and
    // make insert throw.
    std::string pressed = picture;
    pressed.insert(pressed.size() - 4, "_pushed");  // before ".png"
    auto button =
        eng::MenuItemImage::create(ctx, LocalizedPath(lang, picture), LocalizedPath(lang, pressed),
                                   [action = std::move(action)](eng::Node*) {
                                       // Calling an empty std::function throws, so a button given
                                       // no action is left to do nothing.
                                       if (action) action();
                                   });
    button->setAnchorPoint({0, 0});
    button->setPosition(at);
    button->setScale(scale);
    return button;
}

eng::Ref<eng::Sprite> MakeArrestPopup(eng::Context& ctx, Language lang, eng::Vec2 centre,
                                      const std::string& portrait, PopupAction onOk) {
    auto table = Table(ctx, "ui/event/popup_table.png", centre);
    eng::Sprite& t = *table;
    const eng::Vec2 face{160, 134};
    police::AddPiece(ctx, LocalizedPath(lang, "event/eventname_arrest.png"), {0.5f, 0}, {160, 198},
                     0.5f, t, 1);
    police::AddPiece(ctx, portrait, {0.5f, 0.5f}, face, 2, t, 1);

    // The cage drops onto the portrait and shakes; the flash bursts as it lands.
    auto cage = police::AddPiece(ctx, "ui/bankjob/cage.png", {0.5f, 0.5f}, face, 4, t, 3);
    // The cage starts unseen at scale 4 and shrinks to 2 as it fades in. The moves of -10, +20 and
    // -10 add up to 0, so after 0.4 s in all it sits exactly on the face again.
    cage->setOpacity(0);
    cage->runAction(eng::Sequence::create({
        eng::Spawn::create({eng::ScaleTo::create(0.25f, 2), eng::FadeIn::create(0.25f)}),
        eng::MoveBy::create(0.05f, {0, -10}),
        eng::MoveBy::create(0.05f, {0, 20}),
        eng::MoveBy::create(0.05f, {0, -10}),
    }));
    auto flash = police::AddPiece(ctx, "ui/event/fx_cage.png", {0.5f, 0.5f}, face, 2, t, 2);
    // The 0.25 s delay matches the length of the cage's fall; change one and the other must
    // follow, or the burst misses the landing.
    flash->setOpacity(0);
    flash->runAction(eng::Sequence::create({
        eng::DelayTime::create(0.25f),
        eng::FadeIn::create(0.01f),
        eng::Spawn::create({eng::ScaleTo::create(0.25f, 4), eng::FadeOut::create(0.25f)}),
    }));

    t.addChild(eng::Menu::create({PoliceButton(ctx, lang, "etc/button_ok.png", {100, 10}, 0.5f,
                                               std::move(onOk))}),
               1);
    return table;
}

eng::Ref<eng::Sprite> MakeConfiscationPopup(eng::Context& ctx, Language lang, eng::Vec2 centre,
                                            int kind, bool hasGems, SettleActions actions) {
    auto table = Table(ctx, "ui/event/minipopup_table.png", centre);
    eng::Sprite& t = *table;
    police::AddPiece(ctx, LocalizedPath(lang, "event/eventname_confiscate.png"), {0.5f, 0},
                     {168, 112}, 0.5f, t, 1);
    // Every kind but kConfiscateAll shows the half text. GoldAfterConfiscation splits the kinds
    // the same way, so the text agrees with the amount it takes.
    const char* text =
        kind == kConfiscateAll ? "event/allmoney_text.png" : "event/halfmoney_text.png";
    police::AddPiece(ctx, LocalizedPath(lang, text), {0.5f, 0}, {168, 74}, 0.5f, t, 1);

    std::vector<eng::Ref<eng::MenuItemImage>> buttons;
    buttons.push_back(PoliceButton(ctx, lang, "event/button_corruptok.png", {11, 10}, 0.5f,
                                   std::move(actions.accept)));
    // The picture shown without gems is a child of the table, not an item of the menu, so it takes
    // no press and actions.bribe goes unused. The menu then holds two buttons instead of three.
    if (hasGems) {
        buttons.push_back(PoliceButton(ctx, lang, "event/button_corruptgem.png", {118, 10}, 0.5f,
                                       std::move(actions.bribe)));
    } else {
        police::AddPiece(ctx, LocalizedPath(lang, "event/button_corruptgem_nem.png"), {0, 0},
                         {118, 10}, 0.5f, t, 1);
    }
    buttons.push_back(PoliceButton(ctx, lang, "event/button_corruptad.png", {225, 10}, 0.5f,
                                   std::move(actions.video)));
    t.addChild(eng::Menu::create(std::move(buttons)), 1);
    return table;
}
