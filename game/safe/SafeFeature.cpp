/*
 * Settles an absence into the box, shows the result in a popup and pays it into the player's gold.
 * Each start after the first, and each return to the game, goes through LoadSafeBox, which fills
 * the box, stores the amount and puts up the popup. While popup_ is alive, the back key and
 * quitting know that gold is still to be collected; they and the OK remove the popup and call
 * Collect, which empties the box and restarts the time count. Purchases run apart from this:
 * BuySafeBox charges the gold, raises and stores the level, and rewrites the row's labels.
 */
#include "game/safe/SafeFeature.h"

#include <cmath>

#include "engine/app/Context.h"
#include "engine/base/Log.h"
#include "engine/device/Clock.h"
#include "engine/node/Label.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/crew/CrewFeature.h"
#include "game/crew/CrewText.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/Tabs.h"
#include "game/state/Money.h"
#include "game/state/MoneyText.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr const char* kFont = "font/qrnfont.fnt";
constexpr eng::Color3 kStoredColor{127, 234, 255};
constexpr eng::Color3 kFullColor{255, 0, 0};

// `at` is the label's lower left corner in the table's own units; the table is scaled by 2, so a
// step of 1 here is 2 outside it.
eng::Ref<eng::Label> PopupLabel(eng::Context& ctx, eng::Node& table, const std::string& text,
                                eng::Vec2 at, int z) {
    auto label = eng::Label::createWithBMFont(ctx, kFont, text);
    label->setAnchorPoint({0, 0});
    label->setPosition(at);
    table.addChild(label, z);
    return label;
}

eng::Ref<eng::Sprite> PopupPicture(eng::Context& ctx, eng::Node& table, const std::string& path,
                                   eng::Vec2 at, float scale) {
    auto picture = eng::Sprite::create(ctx, path);
    picture->setAnchorPoint({0, 0});
    picture->setPosition(at);
    picture->setScale(scale);
    table.addChild(picture, 1);
    return picture;
}

}  // namespace

void SafeFeature::LoadSafeBoxAtStart() {
    eng::Store& store = frame_.ctx.store();
    box = SafeBox();
    box.CreateBox();
    if (!LoadKey(store, key::Safe_Check)) {
        // The flag makes this branch run once per save. It returns before LoadSafeBox, so the
        // first start shows no popup.
        SaveKey(store, key::Safe_Check, true);
        box.Upgrade();
        SaveSafe();
        return;
    }
    LoadSafe();
    // Must stand between the two loads: SetLevel inside LoadSafe starts from CreateBox, which
    // zeroes stored, and LoadSafeBox adds the new earnings on top of this amount and caps the sum.
    box.stored = StoredWaiting();
    LoadSafeBox();
}

float SafeFeature::StoredWaiting() const {
    const float waiting = LoadKey(frame_.ctx.store(), key::SafeWaiting);
    // isfinite turns away NaN as well as infinity; a NaN let through would pass every later
    // comparison as false and spread into the gold.
    if (std::isfinite(waiting) && waiting >= 0) return waiting;
    eng::log("SafeWaiting: stored %g is not an amount of gold; nothing waits",
             static_cast<double>(waiting));
    return 0;
}

void SafeFeature::LoadSafe() {
    const int stored = LoadKey(frame_.ctx.store(), key::SafeLevel);
    if (stored < 1) eng::log("SafeLevel: stored %d is not a level; using 1", stored);
    box.SetLevel(stored < 1 ? 1 : stored);
}

void SafeFeature::SaveSafe() {
    SaveKey(frame_.ctx.store(), key::SafeLevel, static_cast<int>(box.level));
}

void SafeFeature::ResetForRetirement() {
    // What waited in the old box belonged to the run given up.
    RemovePopup();
    // A new object also clears bought and markShown, which CreateBox alone would leave standing.
    box = SafeBox();
    box.CreateBox();
    box.Upgrade();
    SaveSafe();
    SaveKey(frame_.ctx.store(), key::SafeWaiting, 0.0f);
}

void SafeFeature::BuySafeBox(eng::Node*, bool refresh) {
    if (box.price <= pGold) {
        const bool wasBought = box.bought;
        // Charged before Upgrade, which replaces price with that of the following level.
        SpendGold(frame_.ctx.store(), box.price);
        frame_.SaveGold();
        box.Upgrade();
        SaveSafe();
        frame_.ShowGold();
        ChangeSafeInfo();
        if (!wasBought) {
            frame_.PlayEffect("sound/hire.wav");
        } else {
            frame_.RemoveAffordableMark(MarkTab::Safe);
            frame_.PlayEffect("sound/upgrade.wav");
        }
    }
    // Runs after a refused purchase too, so the panel's buttons catch up with the gold there is.
    if (refresh && refreshPanel) refreshPanel();
}

void SafeFeature::ChangeSafeInfo() {
    // The list owns the labels. Once it is gone each lock() gives null and that label is skipped,
    // so this can be called with the panel closed.
    if (auto l = labels.level.lock()) l->setString(LevelText(box.level));
    if (auto l = labels.capacity.lock()) l->setString(DisplayGold(box.capacity, true));
    if (auto l = labels.price.lock()) l->setString("#" + DisplayGold(box.price, true));
    if (auto l = labels.nextCapacity.lock()) l->setString(DisplayGold(box.nextCapacity, true));
}

void SafeFeature::LoadSafeBox() {
    eng::Context& ctx = frame_.ctx;
    // Read here because the same key is overwritten with the present time further down.
    const double endTime = LoadKey(ctx.store(), key::EndTime);
    if (box.level < 1) return;
    frame_.tabs.CloseUI(nullptr);

    // Not in the open-popup list: only its OK (or the back key) takes it away.
    auto table = eng::Sprite::create(ctx, "ui/event/minipopup3_table.png");
    table->setScale(2);
    table->setPosition(frame_.PopupCentre());
    frame_.OpenPopup(table, 0, PopupRole::Held);
    popup_ = table;
    PopupPicture(ctx, *table, frame_.Localized("event/sefebox_text.png"), {92, 76}, 0.5f);
    PopupPicture(ctx, *table, "ui/event/safeimage.png", {8, 76}, 1);
    auto ok = frame_.LocalizedImageButton(
        "etc/button_ok.png", "etc/button_ok_pushed.png", [this](eng::Node* s) { ApplySafe(s); },
        {120, 10}, 0.5f);
    auto menu = eng::Menu::create({ok});
    menu->setPosition({0, 0});
    table->addChild(menu, 1);

    // Whole seconds lose nothing between absences: leaving at 100.9 is stored as 100, coming back
    // at 160.2 counts as 160, and 60 seconds are paid.
    const double now = std::floor(ctx.clock().now());
    const int64_t away = SecondsAway(now, endTime);
    box.Settle(away, AwayRates(*crew_.robManager));
    // How long the crew worked alone, beside the title.
    PopupPicture(ctx, *table, "ui/event/away_clock.png", {272, 130}, 1);
    PopupLabel(ctx, *table, AwayText(away), {288, 129}, 1)->setScale(0.75f);
    // In the box and counted up to now, in one commit: a game killed before the OK shows it
    // again at its next start, and pays that absence once.
    SaveKey(ctx.store(), key::SafeWaiting, box.stored);
    SaveKey(ctx.store(), key::EndTime, now);

    PopupLabel(ctx, *table, DisplayGold(box.stored, true), {234, 78}, 1)->setColor(kStoredColor);
    PopupLabel(ctx, *table, DisplayGold(box.capacity, true), {234, 104}, 1);
    auto fill = PopupLabel(ctx, *table, box.FillText(), {10, 76}, 2);
    if (box.Full()) fill->setColor(kFullColor);
    frame_.ShowGold();
}

void SafeFeature::ApplySafe(eng::Node*) {
    // While the title shows, the press is ignored and both the popup and its gold stay.
    if (box.level < 1 || frame_.titleShowing) return;
    RemovePopup();
    Collect();
    ResumeAfterCollect();
}

void SafeFeature::ResumeAfterCollect() {
    // Calling an empty std::function throws, so an unset callback is passed over.
    if (afterCollect) afterCollect();
}

void SafeFeature::SettleComingBack() {
    // The old box goes whether or not the modal flag is still up: a popup closed over it
    // clears the flag, and a second box would be left behind on the screen.
    RemovePopup();
    // Gold not yet collected is still in box.stored, and the new time is added to it: 300 waiting
    // and 400 earned show as 700 if the capacity allows.
    LoadSafeBox();
}

void SafeFeature::Collect(bool shown) {
    const float amount = box.stored;
    AddGold(frame_.ctx.store(), amount);
    if (shown) {
        frame_.GoldEffect(DisplayGold(amount, true),
                          {frame_.visibleWidth / 2, frame_.visibleHeight / 2});
    }
    box.stored = 0;
    SaveKey(frame_.ctx.store(), key::SafeWaiting, 0.0f);
    // The settlement already set this key, but the popup may have stood open for a while. Moving
    // it again keeps that time out of the next absence.
    SaveKey(frame_.ctx.store(), key::EndTime, std::floor(frame_.ctx.clock().now()));
    frame_.SaveGold();
}

void SafeFeature::RemovePopup() {
    if (auto table = popup_.lock()) frame_.ClosePopupOf(table.get());
    // PopupShowing turns false at once, even if something else still holds the table.
    popup_.reset();
}

bool SafeFeature::CollectBeforeBackKey() {
    if (!PopupShowing()) return false;
    RemovePopup();
    // ResumeAfterCollect is not called here, unlike in ApplySafe; it is left to the caller, once
    // the other popups are closed.
    Collect();
    return true;
}

void SafeFeature::CollectBeforeQuitting() {
    if (!PopupShowing()) return;
    RemovePopup();
    Collect(false);
}

void SafeFeature::UpdateAffordableMark() {
    // An empty reference: the shared update also takes a tutorial mark, and the safe tab passes
    // none.
    eng::WeakRef<eng::Sprite> noTutorialMark;
    frame_.UpdateAffordableMark(box.markShown, box.price <= pGold, MarkTab::Safe, noTutorialMark);
}
