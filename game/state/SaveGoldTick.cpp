// The game scene's one-second heartbeat, and the marks it puts over affordable tabs.
#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/node/Sprite.h"
#include "game/app/GameScene.h"

namespace {

constexpr int kShopPanel = 3;
constexpr int kIdleSecondsBeforeHint = 4;  // the hint comes on the fifth idle second

// The centre of each tab the marks stand over, by MarkTab.
constexpr float kMarkX[] = {96, 282, 468};

}  // namespace

void GameScene::SaveGoldTick(float) {
    eng::Store& store = ctx.store();

    // 1. The info panel.
    ChangeInfoLabels();

    // 2. The tap hint, for a player with no gold who does not tap. Taps do not reset the
    // idle count; it only counts while no hint is shown.
    if (tapGoldThisSecond > 0) {
        if (state.tapHintShown) {
            if (auto hint = state.tapHint.lock()) hint->removeFromParent();
            state.tapHint.reset();
            state.tapHintShown = false;
        }
    } else {
        if (!state.tapHintShown) ++state.idleSeconds;
        if (state.idleSeconds > kIdleSecondsBeforeHint && pGold == 0 && !state.tapHintShown) {
            state.tapHintShown = true;
            state.idleSeconds = 0;
            auto hint = eng::Sprite::create(ctx, "ui/tutorial/ttap.png");
            hint->setAnchorPoint({0, 0});
            hint->setPosition(267, visibleHeight - 392);
            uiLayer->addChild(hint, 18);
            hint->runAction(eng::RepeatForever::create(eng::Sequence::create({
                eng::FadeOut::create(0.25f),
                eng::FadeIn::create(0.25f),
            })));
            state.tapHint = hint;
        }
    }

    // 3.
    tapGoldThisSecond = 0;

    // 4. Back from the background. Waits while the shop is actually open: the open panel
    // number keeps its last value after closing, and a closed shop must not hold this up.
    if (LoadKey(store, key::isEnter) && !(panelOpen && openPanel == kShopPanel)) {
        // The safe box's settlement of the time away goes here once the safe box exists
        // (close its popup if a modal one is open, then LoadSafeBox()).
        SaveKey(store, key::isEnter, false);
    }

    // 5. Guidance: tutorials 2 to 6 fire here, each once, when the guidance steps exist.

    // 6. Affordable marks: over a tab while its next purchase can be paid. The shown flag
    // is the subject's `notified`; showing the mark takes that tab's tutorial mark away.
    auto updateMark = [this](bool& shown, bool affordable, MarkTab tab,
                             eng::WeakRef<eng::Sprite>& tutorialMark) {
        if (affordable && !shown) {
            shown = true;
            ShowAffordableMark(tab);
            if (auto mark = tutorialMark.lock()) mark->removeFromParent();
            tutorialMark.reset();
        } else if (!affordable && shown) {
            shown = false;
            RemoveAffordableMark(tab);
        }
    };
    const int next = hacking.hackUnlockIndex - 1;
    if (next >= 0 && next < Hacking::kCount) {
        Hacking& pc = hacking.hackManager.at(next);
        if (!pc.bought) {
            updateMark(pc.notified, pc.basePrice <= pGold, MarkTab::Hacking, hacking.tutorial2Mark);
        }
    }
    const int nextRobber = crew.robUnlockIndex - 1;
    if (crew.robManager && nextRobber >= 0 && nextRobber < Robber::kCount) {
        Robber& r = robber(nextRobber);
        if (!r.hired) {
            updateMark(r.notified, r.basePrice <= pGold, MarkTab::BankJob, crew.tutorial3Mark);
        }
    }
    // The safe box's mark (MarkTab::Safe) comes with the safe box.

    // 7. The city-slide hint, once. The finger that demonstrates the slide is added by the
    // guidance steps; the city removes the arrow once the player has scrolled.
    if (pGold > 10 && !slideHintShown) {
        slideHintShown = true;
        city.slideDone = false;
        SaveKey(store, key::isSlide, false);
        auto arrow = eng::Sprite::create(ctx, "ui/tutorial/tsarrow.png");
        arrow->setScale(2);
        arrow->setAnchorPoint({0, 0});
        arrow->setPosition(94, visibleHeight - 382);
        uiLayer->addChild(arrow, 4);
        state.slideArrow = arrow;
    }

    // 8. The first investigation roulette is offered here once the roulette exists; until
    // then "FirstRoulet" stays unset so that no player misses it.
}

void GameScene::ShowAffordableMark(MarkTab tab) {
    eng::WeakRef<eng::Sprite>& slot = state.affordableMarks[static_cast<int>(tab)];
    if (slot.lock()) return;
    auto mark = eng::Sprite::create(ctx, "ui/tutorial/texcl.png");
    mark->setAnchorPoint({0.5f, 0});
    mark->setPosition(kMarkX[static_cast<int>(tab)], 6);
    uiLayer->addChild(mark, 5);
    mark->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::ScaleTo::create(0.25f, 1.5f),
        eng::ScaleTo::create(0.25f, 1),
    })));
    slot = mark;
}

void GameScene::RemoveAffordableMark(MarkTab tab) {
    eng::WeakRef<eng::Sprite>& slot = state.affordableMarks[static_cast<int>(tab)];
    if (auto mark = slot.lock()) mark->removeFromParent();
    slot.reset();
}
