/*
 * Runs retirement from the list row to the final save. The row's button opens a question showing
 * the gem bonus; No closes it, and Yes only calls the onYes slot. Paying the bonus, clearing gold
 * and taps, and finishing are separate steps for a caller to put in order. PayBonus has to run
 * while the building still has its old level, and FinishRetirement belongs at the end, since it
 * closes the question and flushes the store.
 */
#include "game/etc/RetireFeature.h"

#include <string>

#include "engine/app/Context.h"
#include "engine/node/Label.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/bridge/GameSharing.h"
#include "game/city/CityFeature.h"
#include "game/etc/Retire.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/Tabs.h"
#include "game/state/DataManager.h"
#include "game/state/Money.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr const char* kFont = "font/qrnfont.fnt";

}  // namespace

// The floor is not tested here: only the row button's enabled state holds back a player below
// kRetireFloor, so another caller would have to check it first.
void RetireFeature::LoadRetire() {
    SceneFrame& f = frame_;
    eng::Context& ctx = f.ctx;
    f.tabs.CloseUI(nullptr);
    auto question = eng::Sprite::create(ctx, "ui/event/minipopup2_table.png");
    question->setScale(2);
    question->setPosition(f.PopupCentre());
    auto text = eng::Sprite::create(ctx, f.Localized("event/retirement_text.png"));
    text->setAnchorPoint({0.5f, 0});
    text->setScale(0.5f);
    text->setPosition(168, 74);
    question->addChild(text, 1);
    // The buttons' pictures are drawn for half the popup's scale, as the exit prompt's.
    question->addChild(eng::Menu::create({
                           f.LocalizedImageButton(
                               "event/button_no.png", "event/button_no_pushed.png",
                               [this](eng::Node* s) { ApplyRetireNo(s); }, {26, 10}, 0.5f),
                           f.LocalizedImageButton(
                               "event/button_yes.png", "event/button_yes_pushed.png",
                               [this](eng::Node*) {
                                   // With an empty slot the press does nothing and the question
                                   // stays open, because closing it is left to FinishRetirement.
                                   if (onYes) onYes();
                               },
                               {190, 10}, 0.5f),
                       }),
                       1);
    // The figure is fixed when the question opens, and PayBonus works it out again, so the two
    // agree only while the level stays the same. At level 31 the price is about 2.59; its tenths,
    // 25, end in 5 and round up to 3.
    auto bonus = eng::Label::createWithBMFont(ctx, kFont,
                                              std::to_string(RetireBonus(city_.building.level())));
    bonus->setAnchorPoint({0, 0});
    bonus->setPosition(262, 78);
    question->addChild(bonus, 1);
    f.OpenPopup(question);
    // Kept so that ClosePopup can close this very question; the reference is weak and does not
    // keep the popup alive.
    popup = question;
}

void RetireFeature::BuildRow(eng::Node& list, eng::Vec2 o) {
    using namespace listrow;
    SceneFrame& f = frame_;
    eng::Context& ctx = f.ctx;
    AddRowPicture(ctx, list, f.Localized("etc/retirement.png"), o + kIcon, 1, 2);
    AddRowPicture(ctx, list, f.Localized("etc/etcname_retirement.png"), o + kTitle, 1);
    // Korean and Japanese share the Korean locked picture.
    const std::string locked = f.language == Language::English ? "ui/etc/button_ok_locked.png"
                                                               : "ui_kor/etc/button_ok_locked.png";
    auto button = AddRowButton(
        ctx, list,
        {f.Localized("etc/button_ok.png"), f.Localized("etc/button_ok_pushed.png"), locked},
        o + kButton, 1, [this](eng::Node*) { LoadRetire(); });
    // Gives the button its right state at once: locked at level 29, open at 30. The viewport test
    // is left to RefreshRow.
    button->setEnabled(city_.building.level() >= kRetireFloor);
    rowButton = button;
}

// The level is read afresh each time, so the button unlocks without a rebuild if the building
// reaches the floor while the list is open.
void RetireFeature::RefreshRow() {
    if (auto button = rowButton.lock()) {
        button->setEnabled(InListView(frame_, *button) && city_.building.level() >= kRetireFloor);
    }
}

void RetireFeature::ApplyRetireNo(eng::Node* sender) {
    ClosePopup(sender);
}

void RetireFeature::ClosePopup(eng::Node*) {
    // The question itself, whatever opened over it since.
    frame_.PlayEffect("sound/button1.wav");
    // If the question is already gone, only the click is heard.
    if (auto question = popup.lock()) frame_.ClosePopupOf(question.get());
    popup.reset();
}

// The bonus depends on the current building level, so this must come before the building is reset.
void RetireFeature::PayBonus() {
    SceneFrame& f = frame_;
    const int bonus = RetireBonus(city_.building.level());
    f.gems = AddGems(f.gems, bonus);
    DataManager::shared().SetGem(f.gems);
    f.ShowGems();
    f.GemEffect();
}

// Both amounts are zero before SaveGold runs, so neither old value reaches the save.
void RetireFeature::ResetGold() {
    SceneFrame& f = frame_;
    pGold = 0;
    f.ShowGold();
    pTotalGold = 0;
    f.SaveGold();
}

// Sets the running count and its stored key together; the flush is left to FinishRetirement.
void RetireFeature::ResetTapCount() {
    frame_.touchCount = 0;
    SaveKey(frame_.ctx.store(), key::TouchCount, 0);
}

void RetireFeature::FinishRetirement() {
    SceneFrame& f = frame_;
    eng::Store& store = f.ctx.store();
    SaveKey(store, key::isEnding, false);
    // Counted before the lookup, which expects the new count: going from 0 to 1 unlocks 12, from 9
    // to 10 unlocks 13.
    f.retireCount = CountedOnce(f.retireCount);
    if (const int achievement = RetireAchievement(f.retireCount)) {
        GameSharing::UnlockAchivement(f.ctx.host(), achievement);
    }
    SaveKey(store, key::RetireCount, f.retireCount);
    for (MarkTab tab : {MarkTab::Hacking, MarkTab::BankJob, MarkTab::Safe}) {
        f.RemoveAffordableMark(tab);
    }
    // The sender is not used, so null will do; the click sounds here too.
    ClosePopup(nullptr);
    // Every key above was set in this one callback: one commit holds them all.
    store.flush();
}
