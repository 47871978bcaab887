// Hold-to-repeat buying for every panel, and the hacking cut-in in the corner.
#include "engine/action/Actions.h"
#include "engine/node/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/GameScene.h"
#include "game/hacking/HoldToRepeat.h"

bool GameScene::HoldStep(bool pressed, int index, int& lastHeld) {
    if (!pressed) {
        if (index == lastHeld) hacking.holdCounter = 0;
        return false;
    }
    hacking.holdCounter += 1;
    lastHeld = index;
    return HoldRepeatFires(hacking.holdCounter);
}

void GameScene::AutoUpgrade(float /*dt*/) {
    // Every row's button of a list, held or not, in row order.
    // `holds(i)` says whether row i's button repeats at all.
    auto holdRows = [this](const auto& rows, int count, int& lastHeld, auto holds, auto buy) {
        for (int i = 0; i < count; ++i) {
            auto button = rows[i].button.lock();
            if (HoldStep(button && button->isSelected() && holds(i), i, lastHeld)) buy(i);
        }
    };
    auto always = [](int) { return true; };
    switch (openPanel) {
        case 0:
            holdRows(hacking.rows, hacking.hackUnlockIndex, hacking.lastBoughtHack, always,
                     [this](int i) { BuyHack(nullptr, i, true); });
            break;
        case 1:
            // A prisoner's row holds the release button: holding it must not level him up.
            holdRows(
                crew.rows, crew.robUnlockIndex, crew.lastBoughtRob,
                [this](int i) { return !robber(i).inPrison; },
                [this](int i) { BuyRobber(nullptr, i, false); });
            break;
        // The ETC panel (2), whose safe-box button would hold the same way through HoldStep,
        // is not built yet. The shop (3) has nothing to hold.
        default:
            break;
    }
}

void GameScene::CutsceneTick(float /*dt*/) {
    const float gold = hacking.tapGoldSinceCutscene;
    if (gold > 0 && !hacking.cutsceneShowing && hackCutscene) {
        hacking.cutsceneShowing = true;
        hackCutscene->runAction(eng::ScaleTo::create(0.125f, 2));
        HackCutScene(true);
    } else if (gold == 0 && hacking.cutsceneShowing && hackCutscene) {
        hacking.cutsceneShowing = false;
        HackCutScene(false);
    }
    hacking.tapGoldSinceCutscene = 0;
}

void GameScene::HackCutScene(bool on) {
    if (on) {
        auto frames = eng::Animate::create(
            {"ui/hcut1.png", "ui/hcut2.png", "ui/hcut3.png", "ui/hcut4.png"}, 0.1f);
        hacking.cutsceneAnimation = hackCutscene->runAction(eng::RepeatForever::create(frames));
        return;
    }
    hackCutscene->runAction(eng::ScaleTo::create(0.125f, 0));
    if (hacking.cutsceneAnimation) hackCutscene->stopAction(hacking.cutsceneAnimation);
    hacking.cutsceneAnimation.reset();
}
