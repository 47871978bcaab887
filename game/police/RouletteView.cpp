/*
 * Runs the roulette popup from an endless spin to a timed stop. Show builds the nodes and keeps
 * references to those it needs later, Stop swaps the endless turn for one sequence that ends by
 * reporting the arrow's rotation, and Remove detaches the nodes and clears the references so that
 * Show can start afresh. The view does not judge the angle; it only passes it to the callback.
 */
#include "game/police/RouletteView.h"

#include <cmath>

#include "engine/action/Actions.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/police/Pieces.h"
#include "game/police/Roulette.h"

namespace {

constexpr float kStopSecondsPerStep = 0.0125f;  // s steps of 9 degrees: 0.25 s to 0.75 s
constexpr float kDegreesPerStep = 9;
constexpr float kBarBlinkSeconds = 0.2f;

}  // namespace

void RouletteView::Show(eng::Context& ctx, Language lang, eng::Node& popupLayer, eng::Vec2 centre,
                        std::function<void()> onStop) {
    // Without this, a second Show would overwrite the references and leave the earlier table and
    // bars on the layer with nothing here able to remove them.
    Remove();
    table_ = eng::Sprite::create(ctx, "ui/event/roulette_table.png");
    table_->setScale(2);
    table_->setPosition(centre);
    popupLayer.addChild(table_, 0);

    eng::Sprite& t = *table_;
    police::AddPiece(ctx, LocalizedPath(lang, "event/eventname_investigation.png"), {0.5f, 0},
                     {160, 326}, 0.5f, t, 1);
    police::AddPiece(ctx, LocalizedPath(lang, "event/confiscate_text.png"), {0.5f, 0}, {160, 0},
                     0.5f, t, 1);
    stop_ = eng::MenuItemImage::create(ctx, LocalizedPath(lang, "event/button_stop.png"),
                                       LocalizedPath(lang, "event/button_stop_pushed.png"),
                                       [onStop = std::move(onStop)](eng::Node*) {
                                           if (onStop) onStop();
                                       });
    stop_->setAnchorPoint({0, 0});
    stop_->setPosition(124, 160);
    stop_->setScale(0.5f);
    t.addChild(eng::Menu::create({stop_}), 2);

    arrow_ = police::AddPiece(ctx, "ui/event/arrow.png", {0.5f, 0}, {160, 196}, 1, t, 1);
    auto spin = eng::RepeatForever::create(eng::RotateBy::create(RouletteRules::kTurnSeconds, 360));
    arrow_->runAction(spin);
    spinAction_ = spin;

    // The bars hang on the popup layer, not on the table, so these offsets are not doubled by the
    // table's scale, and Remove has to detach the bars one by one.
    const eng::Vec2 barOffsets[2] = {{-375, 424}, {-375, -492}};
    for (int i = 0; i < 2; ++i) {
        bars_[i] = police::AddPiece(ctx, "ui/event/dangerbar.png", {0, 0}, centre + barOffsets[i],
                                    1, popupLayer, 1);
        bars_[i]->runAction(eng::RepeatForever::create(eng::Sequence::create({
            eng::FadeOut::create(kBarBlinkSeconds),
            eng::FadeIn::create(kBarBlinkSeconds),
        })));
    }
}

void RouletteView::Stop(int s, std::function<void(double)> onRest) {
    if (!arrow_) return;
    // A second press during the slowdown would add another turn on top of the running one.
    if (stop_) stop_->setEnabled(false);
    if (auto spin = spinAction_.lock()) arrow_->stopAction(spin);
    spinAction_.reset();
    // Minutes of spinning add up to millions of degrees: keep the float's precision for
    // the angle that decides.
    arrow_->setRotation(static_cast<float>(RestingAngle(arrow_->rotation())));
    // With s = 20 the arrow turns 180 degrees in 0.25 s: from a folded 90 it rests at 270, which
    // SectorAt calls Safe. With s = 60 it turns 540 degrees in 0.75 s.
    const float seconds = static_cast<float>(s) * kStopSecondsPerStep;
    // The lambda belongs to an action that runs on the arrow itself. Capturing a Ref would make
    // the arrow and its action keep each other alive, so a plain pointer is captured.
    eng::Sprite* arrow = arrow_.get();
    arrow_->runAction(eng::Sequence::create({
        eng::EaseSineOut::create(
            eng::RotateBy::create(seconds, kDegreesPerStep * static_cast<float>(s))),
        eng::DelayTime::create(RouletteRules::kRestSeconds),
        eng::CallFunc::create([arrow, onRest = std::move(onRest)] {
            if (onRest) onRest(arrow->rotation());
        }),
    }));
}

bool RouletteView::showing() const {
    return table_ && table_->parent();
}

// Can run before the first Show or twice in a row, because empty references are skipped.
void RouletteView::Remove() {
    if (table_) table_->removeFromParent();
    for (auto& bar : bars_) {
        if (bar) bar->removeFromParent();
        bar.reset();
    }
    table_.reset();
    arrow_.reset();
    stop_.reset();
    spinAction_.reset();
}
