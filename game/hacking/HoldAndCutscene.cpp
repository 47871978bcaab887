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
    switch (openPanel) {
        case 0:
            for (int i = 0; i < hacking.hackUnlockIndex; ++i) {
                auto button = hacking.rows[i].button.lock();
                const bool pressed = button && button->isSelected();
                if (HoldStep(pressed, i, hacking.lastBoughtHack)) BuyHack(nullptr, i, true);
            }
            break;
        // The bank-job panel (1) and the ETC panel's safe-box button (2) hold the same way
        // through HoldStep; their subsystems add them here. The shop (3) has nothing to hold.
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
