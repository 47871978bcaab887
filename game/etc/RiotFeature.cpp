/*
 * Carries a riot from its purchase or reload to its end, with the flag and end time in the shared
 * Income as the state the methods read and the store as its copy. Two one-second ticks work from
 * the same remaining time: one writes the row's countdown, the other the badge's, and whichever
 * first finds no time left calls EndRiot, which stops both. The row's nodes belong to the list, so
 * each use through a weak reference checks that the node still stands. A purchase changes the
 * built row in place, while the end has the whole panel built again.
 */
#include "game/etc/RiotFeature.h"

#include <cmath>

#include "engine/app/Context.h"
#include "engine/device/Clock.h"
#include "engine/node/Label.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "game/etc/Riot.h"
#include "game/frame/SceneFrame.h"
#include "game/state/DataManager.h"
#include "game/state/Income.h"
#include "game/state/StoredKeys.h"

void RiotFeature::LoadRiotState() {
    eng::Context& ctx = frame_.ctx;
    eng::Store& store = ctx.store();
    income_.riotOn = LoadKey(store, key::isRiot);
    if (!income_.riotOn) return;
    const double stored = LoadKey(store, key::unRiotTime);
    // The end is kept in whole seconds: a stored 1000.7 becomes 1000, equals its own floor and is
    // not written back. Not-a-number equals nothing, so it is replaced by the mended end.
    income_.riotEndTime = static_cast<double>(RiotEndFrom(stored, ctx.clock().now()));
    // A damaged end is stored mended: otherwise every start would count a new day.
    if (!(income_.riotEndTime == std::floor(stored)))
        SaveKey(store, key::unRiotTime, income_.riotEndTime);
    // Remaining() reads the end time set above, so this check cannot move up. A riot that ran out
    // meanwhile goes through EndRiot like a live one, which also clears the stored flag.
    if (Remaining() <= 0) {
        EndRiot();
        return;
    }
    ScheduleEnd();
    ShowBadge();
}

// The end needs a tick of its own because RiotTimeTick stops when the shop's list is built.
void RiotFeature::ScheduleEnd() {
    frame_.Schedule(timer::RiotEndTick, [this](float dt) { RiotEndTick(dt); });
}

// With the end at 1000 and the clock at 999.6 this gives 1; it reaches 0 once the clock is at
// 1000.
int64_t RiotFeature::Remaining() const {
    return RiotRemaining(static_cast<int64_t>(income_.riotEndTime), frame_.ctx.clock().now());
}

bool RiotFeature::riotOn() const {
    return income_.riotOn;
}

void RiotFeature::LoadRiot() {
    SceneFrame& f = frame_;
    // The riotOn test keeps a second press from paying again and moving the end.
    if (f.gems < kRiotPrice || income_.riotOn) return;
    eng::Context& ctx = f.ctx;
    eng::Store& store = ctx.store();
    f.gems -= kRiotPrice;
    DataManager::shared().SetGem(f.gems);
    f.ShowGems();
    income_.riotOn = true;
    SaveKey(store, key::isRiot, true);
    LockRow();
    // The fraction is dropped just as RiotRemaining drops it. Bought at 1000.9, the riot ends at
    // 1000 + 86400 = 87400, so the first time left is 86400 and reads 00:00:00 before it turns to
    // 23:59:59.
    const auto end = static_cast<int64_t>(ctx.clock().now()) + kRiotSeconds;
    income_.riotEndTime = static_cast<double>(end);
    SaveKey(store, key::unRiotTime, static_cast<double>(end));
    f.Schedule(timer::RiotTimeTick, [this](float dt) { RiotTimeTick(dt); });
    ScheduleEnd();
    // Must follow the setting of riotEndTime, since the badge's first text comes from Remaining().
    ShowBadge();
}

void RiotFeature::ShowBadge() {
    SceneFrame& f = frame_;
    if (badge_.lock() || !f.uiLayer) return;
    auto badge = eng::Sprite::create(f.ctx, "ui/riot_badge.png");
    badge->setAnchorPoint({0, 0});
    badge->setScale(2);
    badge->setPosition(186, f.visibleHeight - 112);
    f.uiLayer->addChild(badge, 0);
    // The time is a sibling of the badge, not its child, so the badge's scale of 2 does not
    // enlarge it. RemoveBadge therefore has to take away both.
    auto time =
        eng::Label::createWithBMFont(f.ctx, "font/qrnfont.fnt", RiotCountdownText(Remaining()));
    time->setAnchorPoint({0.5f, 0.5f});
    time->setPosition(186 + 103, f.visibleHeight - 112 + 21);
    f.uiLayer->addChild(time, 1);
    badge_ = badge;
    badgeTime_ = time;
}

void RiotFeature::RemoveBadge() {
    if (auto badge = badge_.lock()) badge->removeFromParent();
    if (auto time = badgeTime_.lock()) time->removeFromParent();
    badge_.reset();
    badgeTime_.reset();
}

void RiotFeature::BuildRow(eng::Node& list, eng::Vec2 o) {
    using namespace listrow;
    SceneFrame& f = frame_;
    eng::Context& ctx = f.ctx;
    row_ = {};
    row_.origin = o;
    // LockRow takes a live lockedButton_ to mean that the row is already locked, so the reference
    // must not outlast its row.
    lockedButton_.reset();
    auto icon = AddRowPicture(ctx, list, f.Localized("etc/riot.png"), o + kIcon, 1, 2);
    AddRowPicture(ctx, list, f.Localized("etc/etcname_riot.png"), o + kTitle, 1);
    auto price = AddRowLabel(ctx, list, "@" + std::to_string(kRiotPrice), o + kPrice, 2, 1.5f,
                             eng::Color3::White, {0.5f, 0});
    row_.icon = icon;
    row_.priceLabel = price;
    if (income_.riotOn) {
        // Hidden so that "@5" does not show during a riot; RiotTimeTick writes the countdown into
        // this label and shows it.
        price->setVisible(false);
        icon->setTexture(f.Localized("etc/riot_locked.png"));
        lockedButton_ =
            AddRowPicture(ctx, list, f.Localized("etc/button_use_locked.png"), o + kButton, 1);
        f.Schedule(timer::RiotTimeTick, [this](float dt) { RiotTimeTick(dt); });
    } else if (f.gems < kRiotPrice) {
        AddRowPicture(ctx, list, f.Localized("etc/button_use_nem.png"), o + kButton, 1);
    } else {
        const std::string use = f.Localized("etc/button_use");
        // Greyed once a riot bought from it runs.
        row_.button = AddRowButton(ctx, list, {use + ".png", use + "_pushed.png", use + "_nem.png"},
                                   o + kButton, 1, [this](eng::Node*) { LoadRiot(); });
    }
}

void RiotFeature::RefreshRow() {
    auto button = row_.button.lock();
    if (button && !income_.riotOn && frame_.gems >= kRiotPrice) {
        button->setEnabled(InListView(frame_, *button));
    }
}

void RiotFeature::LockRow() {
    SceneFrame& f = frame_;
    if (auto icon = row_.icon.lock()) icon->setTexture(f.Localized("etc/riot_locked.png"));
    if (auto button = row_.button.lock()) {
        button->setEnabled(false);
        button->setVisible(false);
    }
    if (lockedButton_.lock()) return;
    // The icon is only the way to the list layer: without a built row there is no parent, and no
    // picture is added.
    auto icon = row_.icon.lock();
    eng::Node* list = icon ? icon->parent() : nullptr;
    if (!list) return;
    auto locked = eng::Sprite::create(f.ctx, f.Localized("etc/button_use_locked.png"));
    locked->setAnchorPoint({0, 0});
    locked->setPosition(row_.origin + listrow::kButton);
    list->addChild(locked, 1);
    lockedButton_ = locked;
}

void RiotFeature::RiotTimeTick(float) {
    const int64_t remaining = Remaining();
    if (auto label = row_.priceLabel.lock()) {
        // Written before the end check, because EndRiot may rebuild the list this label stands in.
        label->setString(RiotCountdownText(remaining));
        label->setVisible(true);
    }
    if (remaining <= 0) EndRiot();
}

void RiotFeature::RiotEndTick(float) {
    const int64_t remaining = Remaining();
    if (auto time = badgeTime_.lock()) time->setString(RiotCountdownText(remaining));
    if (remaining <= 0) EndRiot();
}

// The end time stays in the store; LoadRiotState does not read it while the flag is off.
void RiotFeature::EndRiot() {
    SceneFrame& f = frame_;
    income_.riotOn = false;
    SaveKey(f.ctx.store(), key::isRiot, false);
    f.Unschedule(timer::RiotTimeTick);
    f.Unschedule(timer::RiotEndTick);
    RemoveBadge();
    // Only the ETC panel holds the riot row; any other panel stays as it is.
    const bool rowShows = f.panelOpen && f.openPanel == PanelId::Etc && row_.priceLabel.lock();
    // Comes last because BuildRow picks the row's look from riotOn: with the flag still set it
    // would build the locked row and schedule RiotTimeTick again.
    if (rowShows && rebuildPanel) rebuildPanel();
}
