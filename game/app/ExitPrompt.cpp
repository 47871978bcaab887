// The back key and the exit prompt.
#include <cmath>

#include "engine/app/Context.h"
#include "engine/audio/Audio.h"
#include "engine/device/Clock.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/node/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/store/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/GameScene.h"
#include "game/state/StoredKeys.h"

void GameScene::onKeyReleased(eng::KeyCode key) {
    if (key != eng::KeyCode::Back) return;
    if (exitPromptShowing) {
        modalPopupOpen = false;
        HideExitPrompt();
        return;
    }

    CloseUI(nullptr);
    // Save as if leaving: a player who answers yes, or kills the game now, loses nothing.
    SaveKey(ctx.store(), key::EndTime, std::floor(ctx.clock().now()));
    SaveGold();

    if (modalPopupOpen) {
        CloseAllPopups();
        return;
    }

    // The prompt does not set the modal flag: taps on the city keep earning under it.
    exitPromptShowing = true;
    exitPrompt = eng::Sprite::create(ctx, "ui/event/minipopup_table.png");
    exitPrompt->setScale(2);
    exitPrompt->setPosition(visibleOrigin.x + visibleWidth / 2,
                            visibleOrigin.y + visibleHeight / 2);
    popupLayer->addChild(exitPrompt, 0);
    // The title lies over the popups; a prompt behind it would leave the key looking dead.
    if (titleLayer) popupLayer->setLocalZOrder(kTitleZ + 1);

    auto question = eng::Sprite::create(ctx, "ui/exit.png");
    question->setAnchorPoint({0, 0});
    question->setPosition(138, 76);
    exitPrompt->addChild(question, 1);

    auto menu = eng::Menu::create({
        LocalizedImageButton("event/button_no.png", "event/button_no_pushed.png",
                             &GameScene::ApplyExitNo, {26, 10}, 0.5f),
        LocalizedImageButton("event/button_yes.png", "event/button_yes_pushed.png",
                             &GameScene::ApplyExitYes, {190, 10}, 0.5f),
    });
    exitPrompt->addChild(menu, 1);
}

void GameScene::HideExitPrompt() {
    if (exitPrompt) exitPrompt->removeFromParent();
    exitPrompt.reset();
    exitPromptShowing = false;
    popupLayer->setLocalZOrder(kPopupZ);
}

void GameScene::ApplyExitNo(eng::Node*) {
    HideExitPrompt();
    modalPopupOpen = false;
    PlayEffect("sound/button1.wav");
    // A roulette ("isRoulet") or its result ("isRouletResult") that the back key closed
    // comes back here once the police's roulette exists.
}

void GameScene::ApplyExitYes(eng::Node*) {
    PlayEffect("sound/button1.wav");
    // Taps under the prompt kept earning since the key press saved: save once more.
    SaveKey(ctx.store(), key::EndTime, std::floor(ctx.clock().now()));
    SaveGold();
    ctx.store().flush();
    LeaveScene();
    ctx.director().end();
}
