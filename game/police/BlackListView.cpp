/*
 * Builds the blacklist popup and animates a firing on it. Build makes the nodes afresh and records
 * each portrait and lock by target index in rows_ and locked_; an empty slot means that target has
 * no such node. Fire and Next find their nodes through these arrays and use the context Build
 * stored, so Build comes first. Fire stamps the current target and reports through its callback
 * when the stamp has landed, which is the moment for Next to advance the list.
 */
#include "game/police/BlackListView.h"

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "game/police/Popups.h"

namespace {

// Shared by Clear and Fire, so a stamp that has just landed sits where a rebuilt list will draw
// it.
constexpr eng::Vec2 kStampAt{60, 60};
constexpr float kMoveSeconds = 0.25f;

}  // namespace

eng::Ref<eng::Sprite> BlackListView::Build(eng::Context& ctx, Language lang, eng::Vec2 corner,
                                           int d,
                                           const std::array<bool, BlackList::kTargets>& fired,
                                           std::function<void()> onOk,
                                           eng::ScrollViewListener* listener) {
    ctx_ = &ctx;
    lang_ = lang;
    // Forgets the nodes of an earlier popup; otherwise Next could move rows that are no longer on
    // display.
    rows_ = {};
    locked_ = {};
    const BlackListLayout layout = BlackListLayoutFor(d, fired);

    container_ = eng::Layer::create({BlackList::kViewWidth, 736});
    container_->setAnchorPoint({0, 0});

    table_ = eng::Sprite::create(ctx, "ui/event/blacklist_table.png");
    table_->setScale(2);
    table_->setAnchorPoint({0, 0});
    table_->setPosition(corner);
    auto title = eng::Sprite::create(ctx, LocalizedPath(lang, "event/eventname_blacklist.png"));
    title->setAnchorPoint({0.5f, 0});
    title->setPosition(160, 328);
    title->setScale(0.5f);
    table_->addChild(title, 1);
    ok_ = PoliceButton(ctx, lang, "etc/button_ok.png", {100, 8}, 0.5f, std::move(onOk));
    table_->addChild(eng::Menu::create({ok_}), 1);

    view_ = eng::ScrollView::create({BlackList::kViewWidth, BlackList::kViewHeight}, container_);
    view_->setDirection(eng::ScrollDirection::Vertical);
    view_->setAnchorPoint({0, 0});
    view_->setPosition(0, 74);
    view_->setBounceable(true);
    view_->setClippingToBounds(true);
    view_->setContentSize({BlackList::kViewWidth, layout.contentHeight});
    view_->setContentOffset({0, layout.offsetY});
    view_->setListener(listener);
    table_->addChild(view_, 1);

    // AddRow has to come first: AddLocked and Clear attach to the row it records, and return
    // without drawing if there is none.
    for (const BlackListRow& r : layout.rows) {
        AddRow(r.index, r.y);
        if (r.locked) AddLocked(r.index);
        if (r.cleared) Clear(r.index, true);
    }
    return table_;
}

void BlackListView::AddRow(int i, float y) {
    auto row = eng::Sprite::create(*ctx_, LocalizedPath(lang_, BlackListPortrait(i)));
    row->setAnchorPoint({0.5f, 0});
    row->setPosition(160, y);
    row->setScale(0.5f);
    container_->addChild(row, 1);
    rows_[static_cast<size_t>(i)] = row;
}

void BlackListView::AddLocked(int i) {
    eng::Sprite* row = rows_[static_cast<size_t>(i)].get();
    if (!row) return;
    auto lock = eng::Sprite::create(*ctx_, "ui/event/blist_locked.png");
    lock->setAnchorPoint({0, 0});
    // A child of the portrait, so it moves along with the row when the list advances.
    row->addChild(lock, 1);
    locked_[static_cast<size_t>(i)] = lock;
}

// The stamp goes at depth 2, over the cleared portrait at 1. Next passes false because Fire has
// already put a stamp on that row.
void BlackListView::Clear(int i, bool stamp) {
    eng::Sprite* row = rows_[static_cast<size_t>(i)].get();
    if (!row) return;
    auto cleared = eng::Sprite::create(*ctx_, BlackListClearedPortrait(i));
    cleared->setAnchorPoint({0, 0});
    row->addChild(cleared, 1);
    if (!stamp) return;
    auto fired = eng::Sprite::create(*ctx_, "ui/event/fired.png");
    fired->setPosition(kStampAt);
    row->addChild(fired, 2);
}

void BlackListView::Fire(int d, std::function<void()> onLanded) {
    if (ok_) ok_->setVisible(false);
    // With no row to stamp, for example d = 16 once every target is fired, the callback still
    // runs, at once, so the caller's next step is not lost.
    if (d < 0 || d >= BlackList::kTargets || !rows_[static_cast<size_t>(d)]) {
        if (onLanded) onLanded();
        return;
    }
    auto stamp = eng::Sprite::create(*ctx_, "ui/event/fired.png");
    stamp->setPosition(kStampAt);
    stamp->setScale(4);
    stamp->setOpacity(0);
    rows_[static_cast<size_t>(d)]->addChild(stamp, 2);
    // Fading in while shrinking from scale 4 to 1 gives the slam. The shake adds up to zero (-10 +
    // 20 - 10), so the stamp ends at kStampAt, 0.95 s after the start.
    stamp->runAction(eng::Sequence::create({
        eng::DelayTime::create(0.5f),
        eng::Spawn::create({eng::FadeIn::create(0.15f), eng::ScaleTo::create(0.15f, 1)}),
        eng::MoveBy::create(0.1f, {0, -10}),
        eng::MoveBy::create(0.1f, {0, 20}),
        eng::MoveBy::create(0.1f, {0, -10}),
        eng::CallFunc::create([onLanded = std::move(onLanded)] {
            if (onLanded) onLanded();
        }),
    }));
}

// d is the target just fired, not the new current one. Order matters here: the incoming row is
// added before the shift, so that it slides down with the rest.
void BlackListView::Next(int d) {
    if (ok_) ok_->setVisible(true);
    if (d >= 0 && d < BlackList::kTargets) Clear(d, false);
    const int after = d + 2;
    if (after < BlackList::kTargets) {
        // Placed by its index on the unshifted list, then moved with the others: for d = 3, target
        // 5 is added at 65 * 5 + 6 = 331 and ends at 266.
        AddRow(after, BlackList::kRowStep * static_cast<float>(after) + 6);
        // A row coming in as 11 to 14 starts locked and is opened one firing later: for d = 9
        // target 11 arrives with its lock, and for d = 10 that lock fades.
        if (after >= BlackList::kLockedFirst && after <= BlackList::kLockedLast) AddLocked(after);
    }
    // d = 13 brings in the last row, 15. After that no row is added and the list stays where it
    // is.
    if (d <= 13) {
        for (int i = 0; i <= after && i < BlackList::kTargets; ++i) {
            if (auto& row = rows_[static_cast<size_t>(i)]) {
                row->runAction(eng::MoveBy::create(kMoveSeconds, {0, -BlackList::kRowStep}));
            }
        }
    }
    const int next = d + 1;
    if (next >= BlackList::kLockedFirst && next <= BlackList::kLockedLast) {
        if (auto& lock = locked_[static_cast<size_t>(next)]) {
            // The lock fades but stays attached to its row, and locked_ still refers to it.
            lock->runAction(eng::FadeOut::create(kMoveSeconds));
        }
    }
}
